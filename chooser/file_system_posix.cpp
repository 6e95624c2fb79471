#include "chooser/drive_list.h"
#include "chooser/file_list.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace arkvel::chooser {

namespace {

// Kernel and service file systems: nothing a user keeps files on.
bool IsPseudo(const QByteArray& type) {
    static const QSet<QByteArray> pseudo = {
        "proc",       "sysfs",     "cgroup",   "cgroup2",         "tmpfs",       "devtmpfs",   "devpts",
        "securityfs", "pstore",    "bpf",      "debugfs",         "tracefs",     "configfs",   "fusectl",
        "mqueue",     "hugetlbfs", "autofs",   "binfmt_misc",     "efivarfs",    "ramfs",      "rpc_pipefs",
        "nsfs",       "overlay",   "squashfs", "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs",
    };
    return pseudo.contains(type);
}

bool IsMediaMount(const QString& root) {
    for (const char* base : {"/media/", "/run/media/", "/mnt/"}) {
        if (root.startsWith(QLatin1String(base)))
            return true;
    }
    return false;
}

} // namespace

QList<Drive> AvailableDrives() {
    QList<Drive> drives{{QStringLiteral("/"), QString()}};

    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != QLatin1String("/") && QDir(home).exists())
        drives.append({home, QString()});

    QList<Drive> media;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || !IsMediaMount(root))
            continue;
        if (IsPseudo(volume.fileSystemType()))
            continue;
        media.append({root, volume.name()});
    }
    std::sort(media.begin(), media.end(),
              [](const Drive& a, const Drive& b) { return a.root.compare(b.root, Qt::CaseInsensitive) < 0; });
    drives.append(media);
    return drives;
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

QStringList ReadFileNames(const QString& folder, const QString& pattern) {
    // readdir's entry type spares a stat call per file, which is most of the
    // time a large folder takes through QDirIterator.
    const QByteArray base = QFile::encodeName(QDir::fromNativeSeparators(folder)) + '/';
    QStringList names;
    DIR* dir = ::opendir(base.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!MatchesPattern(name, pattern))
            continue;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            isFile = ::stat((base + entry->d_name).constData(), &info) == 0 && S_ISREG(info.st_mode);
        }
        if (isFile)
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

} // namespace arkvel::chooser
