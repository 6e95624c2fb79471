#include "chooser/folder_chooser.h"

#include <QDir>

namespace arkvel::chooser {

FolderChooser::FolderChooser(DriveList* drives, FolderList* folders, FileList* files, ReportFn showInfo,
                             QObject* parent)
    : QObject(parent), drives_(drives), folders_(folders), files_(files), showInfo_(std::move(showInfo)) {
    const QString here = QDir::toNativeSeparators(QDir::currentPath());
    QString drive = drives_->driveOf(here);
    if (drive.isEmpty())
        drive = QDir::toNativeSeparators(paths::TopRoot(paths::Normal(here)));
    drives_->setDrive(drive);
    // A current folder that vanished or cannot be read leaves the drive's root.
    if (!folders_->setPath(here, drive))
        folders_->setPath(drive, drive);
    if (files_)
        files_->setPath(folders_->path());
    drive_ = drives_->drive();
    folder_ = folders_->path();

    connect(drives_, &DriveList::driveChanged, this, &FolderChooser::driveChanged);
    connect(folders_, &FolderList::pathChanged, this, &FolderChooser::folderChanged);
    connect(folders_, &FolderList::openFailed, this, [this](const QString& folder) {
        showInfo_(QStringLiteral("The folder %1 cannot be read.").arg(folder));
        // Read the lists again: the entry may have gone or changed meanwhile.
        goBack();
    });
}

void FolderChooser::driveChanged(const QString& root) {
    const QString here = QDir::toNativeSeparators(QDir::currentPath());
    const bool hereOnDrive = paths::Same(paths::Normal(drives_->driveOf(here)), paths::Normal(root));
    if (hereOnDrive && folders_->setPath(here, root))
        return;
    if (folders_->setPath(root, root))
        return;
    showInfo_(QStringLiteral("The drive %1 cannot be read.").arg(root));
    goBack();
}

void FolderChooser::folderChanged(const QString& folder) {
    if (goingBack_)
        return;
    if (files_ && !files_->setPath(folder)) {
        showInfo_(QStringLiteral("The folder %1 cannot be read.").arg(folder));
        goBack();
        return;
    }
    drive_ = drives_->drive();
    folder_ = folder;
}

void FolderChooser::goBack() {
    goingBack_ = true;
    drives_->setDrive(drive_);
    folders_->setPath(folder_, drive_);
    if (files_)
        files_->setPath(folder_);
    goingBack_ = false;
}

} // namespace arkvel::chooser
