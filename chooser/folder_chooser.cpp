#include "chooser/folder_chooser.h"

#include "chooser/wait_dialog.h"

#include "core/errors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

namespace arkvel::chooser {
namespace {

// The listed drive that holds the folder (native separators), else the top
// of the folder's own tree.
QString DriveHolding(const DriveList* drives, const QString& folder) {
    const QString drive = drives->driveOf(folder);
    return drive.isEmpty() ? QDir::toNativeSeparators(paths::TopRoot(paths::Normal(folder))) : drive;
}

} // namespace

FolderChooser::FolderChooser(DriveList* drives, FolderList* folders, FileList* files, ReportFn showInfo,
                             QObject* parent)
    : QObject(parent), drives_(drives), folders_(folders), files_(files), showInfo_(std::move(showInfo)) {
    const QString here = QDir::toNativeSeparators(UsableCurrentFolder());
    const QString drive = DriveHolding(drives_, here);
    drives_->setDrive(drive);
    // A current folder that vanished or cannot be read leaves the drive's root.
    if (!folders_->setPath(here, drive))
        folders_->setPath(drive, drive);
    if (files_)
        files_->setPath(folders_->path());
    drive_ = drives_->drive();
    folder_ = folders_->path();
    previousDrive_ = drive_;
    previousFolder_ = folder_;

    connect(drives_, &DriveList::driveChanged, this, &FolderChooser::driveChanged);
    connect(folders_, &FolderList::pathChanged, this, &FolderChooser::folderChanged);
    connect(folders_, &FolderList::openFailed, this, [this](const QString& folder) {
        showInfo_(tr("The folder %1 cannot be read.").arg(folder));
        // Read the lists again: the entry may have gone or changed meanwhile.
        goBack();
    });
    connect(folders_, &FolderList::openRefused, this,
            [this](const QString& folder) { showInfo_(UnusableNameMessage(folder)); });
    connect(folders_, &FolderList::readFailed, this, &FolderChooser::readFailed);
    if (files_)
        connect(files_, &FileList::readFailed, this, &FolderChooser::readFailed);
}

void FolderChooser::readFailed(const QString& folder) {
    const QString failed = paths::Normal(folder);
    // Both lists read the folder; one message is enough.
    if (goingBack_ || paths::Same(failed, failed_))
        return;
    failed_ = failed;
    // A drive slow to answer is found out only here; name it as the quick
    // refusal in driveChanged does.
    showInfo_(unreadable(folder));
    if (paths::Same(failed, paths::Normal(folder_))) {
        drive_ = previousDrive_;
        folder_ = previousFolder_;
    }
    // Where the lists agreed before has become unreadable too: leave them
    // empty rather than go round in circles.
    if (paths::Same(failed, paths::Normal(folder_)))
        return;
    goBack();
}

QString FolderChooser::unreadable(const QString& folder) const {
    if (paths::Same(paths::Normal(folder), paths::Normal(drives_->drive())))
        return tr("The drive %1 cannot be read.").arg(folder);
    return tr("The folder %1 cannot be read.").arg(folder);
}

void FolderChooser::driveChanged(const QString& root) {
    const QString here = QDir::toNativeSeparators(UsableCurrentFolder());
    const bool hereOnDrive = paths::Same(paths::Normal(drives_->driveOf(here)), paths::Normal(root));
    if (hereOnDrive && folders_->setPath(here, root))
        return;
    if (folders_->setPath(root, root))
        return;
    showInfo_(tr("The drive %1 cannot be read.").arg(root));
    goBack();
}

void FolderChooser::folderChanged(const QString& folder) {
    if (goingBack_)
        return;
    // The file list may find out first, whichever of the two lists'
    // reads answers sooner.
    if (files_ && !files_->setPath(folder)) {
        showInfo_(unreadable(folder));
        goBack();
        return;
    }
    failed_.clear();
    previousDrive_ = drive_;
    previousFolder_ = folder_;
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

namespace {

// Waits until the file list is complete. A moment under a busy cursor,
// holding input back; then a small dialog over the list's window says
// what is awaited, and its Cancel (or Escape, or its close box) calls the
// action off and gives the other windows back. False when the wait was
// called off, by the user or by the program ending (a stop signal, the
// end of the session).
bool WaitForFiles(FileList* files, std::chrono::milliseconds quietly) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    files->waitForRead(int(quietly.count()));
    QApplication::restoreOverrideCursor();
    if (!files->isReading())
        return true;

    const QPointer<FileList> list(files);
    Awaited awaited;
    QObject::connect(files, &FileList::readFinished, &awaited, &Awaited::finish);
    QObject::connect(files, &QObject::destroyed, &awaited, &Awaited::finish);
    const bool finished = WaitInDialog(
        awaited, files, QStringLiteral("frmLesen"), FolderChooser::tr("Reading folder"),
        FolderChooser::tr("The folder %1 is still being read.\nThe action goes on once its list is complete.")
            .arg(files->path()));
    return finished && list && !list->isReading();
}

} // namespace

bool ShowPlace(DriveList* drives, FolderList* folders, FileList* files, const QString& folder,
               const QStringList& names) {
    const QString native = QDir::toNativeSeparators(folder);
    const QString drive = DriveHolding(drives, native);
    const QString before = drives->drive();
    drives->setDrive(drive);
    // The folder list says it moved, and the dialog's chooser takes the file
    // list along.
    if (!folders->setPath(native, drive)) {
        drives->setDrive(before);
        return false;
    }
    if (files && paths::Same(paths::Normal(files->path()), paths::Normal(native)))
        files->select(names);
    return true;
}

QString UnusableNameMessage(const QString& escapedName) {
    return FolderChooser::tr("The name %1 is not valid text, so it cannot be used. Please rename it.").arg(escapedName);
}

void CheckChosen(const FolderList* folders, FileList* files, Waiting waiting) {
    const auto refuse = [](const QString& problem) { throw ActionError(problem.toStdString()); };
    const QString folder = folders->path();
    // A path the program's strings cannot hand to the system unchanged.
    if (QFile::decodeName(QFile::encodeName(folder)) != folder)
        refuse(UnusableNameMessage(EscapedName(QFile::encodeName(folder))));
    if (!files)
        return;
    if (files->isReading() && !waiting.quietly)
        refuse(FolderChooser::tr("The folder %1 is still being read.").arg(files->path()));
    if (files->isReading() && !WaitForFiles(files, *waiting.quietly))
        throw ActionCancelled();
    for (int row : files->selectedRows()) {
        if (const QByteArray bytes = files->unusableName(row); !bytes.isEmpty())
            refuse(UnusableNameMessage(EscapedName(bytes)));
    }
}

} // namespace arkvel::chooser
