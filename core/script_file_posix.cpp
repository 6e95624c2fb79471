#include "core/script_file.h"

#include "core/errors.h"
#include "core/printable.h"
#include "core/write_all_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

namespace arkvel {
namespace {

[[noreturn]] void Fail(const std::string& name, int error) {
    char buffer[PATH_MAX];
    const std::string where =
        getcwd(buffer, sizeof buffer) != nullptr ? PrintableName(buffer) : std::string("the current folder");
    throw ActionError("Could not write " + name + " in " + where + ": " + std::strerror(error) + ".");
}

} // namespace

FileIdentity ReplaceFileInCurrentFolder(const std::string& name, std::string_view bytes) {
    struct stat old {};
    if (lstat(name.c_str(), &old) == 0 && S_ISDIR(old.st_mode))
        Fail(name, EISDIR);

    // A fresh name beside the target: O_EXCL and O_NOFOLLOW make sure it is
    // a new regular file of ours, not something planted under that name.
    std::random_device random;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = "." + name + "." + std::to_string(random()) + ".tmp";
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            Fail(name, errno);
    }
    if (fd < 0)
        Fail(name, EEXIST);

    struct stat info {};
    int error = 0;
    if (!WriteAll(fd, bytes) || fstat(fd, &info) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        Fail(name, error);
    }
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

void RemoveFileIfSame(const std::string& name, const FileIdentity& identity) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    if (FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)} != identity)
        return;
    unlink(name.c_str());
}

} // namespace arkvel
