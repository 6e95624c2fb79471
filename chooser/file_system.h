#pragma once

// The file-system calls behind the chooser's lists and the helpers for the
// paths they hand around. The calls are implemented per platform
// (file_system_posix.cpp, file_system_windows.cpp), the helpers in paths.cpp.

#include <QList>
#include <QString>

namespace arkvel::chooser {

// One entry of the drive list: the root ("/", "/media/usb", "C:\") and an
// optional volume name shown beside it.
struct Drive {
    QString root;
    QString label;
};

// The drives a user would browse, in the order the list shows them, without
// asking any of them anything (that can hang): labels are left empty.
// Windows: every drive letter. Elsewhere: the root, the home folder, then
// mounted media under /media, /run/media and /mnt; pseudo file systems are
// left out. Implemented per platform (file_system_posix.cpp,
// file_system_windows.cpp).
QList<Drive> AvailableDrives();

// What a drive says about itself; asking may take long or hang, so the
// drive list asks on a thread of its own.
struct DriveState {
    bool ready = false;
    QString label;
};
DriveState ProbeDrive(const QString& root);

// POSIX: whether a mount is one a user browses (media below /media,
// /run/media or /mnt that are no kernel or service file system).
bool IsBrowsableMount(const QString& mountPoint, const QString& type);

// The process's current folder; on POSIX, when its name's bytes do not come
// back unchanged from the program's strings, the deepest folder above it
// whose name does, so the lists never show a look-alike folder instead.
QString UsableCurrentFolder();

// True when the folder exists and its entries can be listed right now, so
// a vanished folder, a file, a denied folder or a drive without medium is
// refused instead of shown empty. The lists ask the same of their reader,
// on its thread.
bool CanListFolder(const QString& folder);

// Helpers shared by the chooser's lists; paths in "/" form.
namespace paths {
// How this platform compares file names (per platform file).
Qt::CaseSensitivity FileNameCase();
// Absolute, cleaned, "/" separators, no trailing separator except at a root.
QString Normal(const QString& path);
// The same path, compared as this platform compares file names.
bool Same(const QString& a, const QString& b);
// True when path is root itself or lies below it (both Normal()).
bool IsUnder(const QString& path, const QString& root);
// The top of the path's own file-system tree: "/" or "C:/" or "//server/share/".
QString TopRoot(const QString& path);
} // namespace paths

} // namespace arkvel::chooser
