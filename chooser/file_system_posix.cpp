#include "chooser/file_list.h"
#include "chooser/file_system.h"
#include "chooser/folder_reader.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStorageInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace arkvel::chooser {

namespace {

bool Survives(const QByteArray& bytes) { return QFile::encodeName(QFile::decodeName(bytes)) == bytes; }

class PosixFolderSource : public FolderSource {
public:
    ~PosixFolderSource() override {
        if (dir_)
            ::closedir(dir_);
    }

    bool open(const QString& folder) override {
        dir_ = ::opendir(QFile::encodeName(QDir::fromNativeSeparators(folder)).constData());
        return dir_ != nullptr;
    }

    bool next(std::vector<FolderEntry>& batch) override {
        batch.clear();
        if (!dir_)
            return false;
        while (batch.size() < 2048) {
            const dirent* entry = ::readdir(dir_);
            if (!entry)
                break;
            // Hidden names, "." and ".." start with a dot.
            if (entry->d_name[0] == '.')
                continue;
            FolderEntry item;
            const QByteArray bytes(entry->d_name);
            item.name = QFile::decodeName(bytes);
            if (!Survives(bytes))
                item.unusable = bytes;
            // readdir's entry type spares a stat call for all but links.
            unsigned char type = entry->d_type;
            if (type == DT_LNK || type == DT_UNKNOWN) {
                struct stat info;
                type = DT_UNKNOWN;
                if (::fstatat(::dirfd(dir_), entry->d_name, &info, 0) == 0)
                    type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            item.isFolder = type == DT_DIR;
            item.isFile = type == DT_REG;
            batch.push_back(std::move(item));
        }
        return !batch.empty();
    }

private:
    DIR* dir_ = nullptr;
};

// Undoes the octal escapes of /proc/self/mounts ("\040" for a blank).
QByteArray Unescape(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

} // namespace

std::unique_ptr<FolderSource> MakeSystemFolderSource() { return std::make_unique<PosixFolderSource>(); }

bool IsBrowsableMount(const QString& mountPoint, const QString& type) {
    // Kernel and service file systems: nothing a user keeps files on.
    static const QSet<QString> pseudo = {
        "proc",       "sysfs",     "cgroup",   "cgroup2",         "tmpfs",       "devtmpfs",   "devpts",
        "securityfs", "pstore",    "bpf",      "debugfs",         "tracefs",     "configfs",   "fusectl",
        "mqueue",     "hugetlbfs", "autofs",   "binfmt_misc",     "efivarfs",    "ramfs",      "rpc_pipefs",
        "nsfs",       "overlay",   "squashfs", "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs",
    };
    if (pseudo.contains(type))
        return false;
    // Media show up below these; other mounts are parts of the system.
    for (const char* base : {"/media/", "/run/media/", "/mnt/"}) {
        if (mountPoint.startsWith(QLatin1String(base)) && mountPoint.size() > int(qstrlen(base)))
            return true;
    }
    return false;
}

QList<Drive> AvailableDrives() {
    QList<Drive> drives{{QStringLiteral("/"), QString()}};

    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != QLatin1String("/"))
        drives.append({home, QString()});

    // The mount table only: asking a mount about itself can hang (a network
    // file system whose server is gone), so that is left to ProbeDrive.
    QList<Drive> media;
    QFile table(QStringLiteral("/proc/self/mounts"));
    if (table.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 3)
                continue;
            const QString root = QFile::decodeName(Unescape(fields.at(1)));
            if (!IsBrowsableMount(root, QString::fromLatin1(fields.at(2))))
                continue;
            if (std::none_of(media.begin(), media.end(), [&](const Drive& d) { return d.root == root; }))
                media.append({root, QString()});
        }
    }
    std::sort(media.begin(), media.end(),
              [](const Drive& a, const Drive& b) { return a.root.compare(b.root, Qt::CaseInsensitive) < 0; });
    drives.append(media);
    return drives;
}

DriveState ProbeDrive(const QString& root) {
    struct statvfs info;
    if (::statvfs(QFile::encodeName(root).constData(), &info) != 0)
        return {false, QString()};
    return {true, root == QLatin1String("/") ? QString() : QStorageInfo(root).name()};
}

bool CanListFolder(const QString& folder) {
    // opendir checks the effective user's rights, which is what listing needs;
    // permission bits alone would say yes to root and no to ACL grants.
    DIR* dir = ::opendir(QFile::encodeName(QDir::fromNativeSeparators(folder)).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

QString UsableCurrentFolder() {
    QByteArray here(4096, '\0');
    while (!::getcwd(here.data(), size_t(here.size()))) {
        if (errno != ERANGE)
            return QDir::currentPath();
        here.resize(here.size() * 2);
    }
    here.truncate(qsizetype(qstrlen(here.constData())));
    // A folder whose name does not survive the program's strings would be
    // read as its look-alike: start at the deepest folder above it instead.
    while (!Survives(here) && here.size() > 1) {
        const qsizetype slash = here.lastIndexOf('/');
        here.truncate(slash > 0 ? slash : 1);
    }
    return QFile::decodeName(here);
}

Qt::CaseSensitivity paths::FileNameCase() { return Qt::CaseSensitive; }

} // namespace arkvel::chooser
