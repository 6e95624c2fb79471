#include "ui/path_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arkvel::ui {
namespace {

// Reads up to size bytes at offset; fewer at the file's end.
QByteArray ReadAt(int fd, off_t offset, int size) {
    QByteArray bytes(size, '\0');
    int got = 0;
    while (got < size) {
        const ssize_t n = pread(fd, bytes.data() + got, std::size_t(size - got), offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += int(n);
    }
    bytes.truncate(got);
    return bytes;
}

// Whether the regular file is an archive by its content. Opened without
// waiting, and only when it is still a regular file once open.
bool HasArchiveContent(const QByteArray& name) {
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool archive = false;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= kArchiveHeadBytes) {
        const QByteArray head = ReadAt(fd, 0, kArchiveHeadBytes);
        const off_t tailAt = info.st_size >= kArchiveTailBytes ? info.st_size - kArchiveTailBytes : 0;
        archive = IsArchiveContent(head, ReadAt(fd, tailAt, kArchiveTailBytes));
    }
    close(fd);
    return archive;
}

} // namespace

PathState LookUpPath(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    PathState state;
    // Links are followed: a link to a file is that file.
    if (stat(name.constData(), &info) != 0)
        return state;
    if (S_ISDIR(info.st_mode)) {
        state.kind = PathState::Kind::Folder;
    } else if (S_ISREG(info.st_mode)) {
        state.kind = PathState::Kind::File;
        state.archive = HasArchiveContent(name);
    } else {
        state.kind = PathState::Kind::Other;
        state.what = S_ISFIFO(info.st_mode)   ? QCoreApplication::translate("arkvel::ui::PathRequest", "a named pipe")
                     : S_ISSOCK(info.st_mode) ? QCoreApplication::translate("arkvel::ui::PathRequest", "a socket")
                     : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)
                         ? QCoreApplication::translate("arkvel::ui::PathRequest", "a device")
                         : QCoreApplication::translate("arkvel::ui::PathRequest", "a special file");
    }
    return state;
}

GivenPath CurrentFolderPath() {
    // As long as the path is: a folder's path has no fixed bound.
    std::string buffer(256, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return {QDir::currentPath(), true};
        buffer.resize(buffer.size() * 2);
    }
    return GivenPath::FromBytes(QByteArray(buffer.c_str()));
}

} // namespace arkvel::ui
