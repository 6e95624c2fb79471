#pragma once

#include "chooser/file_system.h"

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace arkvel::chooser {

// Replaces the drives every drive list offers (AvailableDrives); an empty
// lister brings back the system's. For tests, which offer drives of their
// own instead of every one the machine has.
using DriveLister = std::function<QList<Drive>()>;
void SetDriveLister(DriveLister lister);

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

} // namespace arkvel::chooser
