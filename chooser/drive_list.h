#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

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

// The available drives, starting on the one that holds the process's
// current folder. Roots are handed out with native separators.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    ~DriveList() override;

    // Root of the chosen drive: "/" or "/media/usb" on Linux, "C:\" on Windows.
    QString drive() const;
    // Selects the drive, adding it when it is not listed. Emits nothing.
    void setDrive(const QString& root);
    // Adds a drive to the end of the list unless it is listed already.
    void addDrive(const QString& root, const QString& label = QString());
    // The listed drive that holds the path: the one with the longest root
    // that the path lies under; "" when none does.
    QString driveOf(const QString& path) const;

    // Lists drives that appeared since (media plugged in), then opens.
    void showPopup() override;

    // Drives still being asked for their label and readiness.
    int probing() const { return int(probing_.size()); }

signals:
    // The user chose another drive.
    void driveChanged(const QString& root);

private:
    int indexOf(const QString& root) const;
    struct Mailbox;
    void addListed();
    void probe(const QString& root);
    void probed(const QString& root, const DriveState& state);
    void setNote(const QString& root, const QString& note);

    QString current_;
    std::shared_ptr<Mailbox> mailbox_;
    QStringList probing_;
    QStringList ready_;
};

// Helpers shared by the chooser's lists; paths in "/" form.
namespace paths {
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
