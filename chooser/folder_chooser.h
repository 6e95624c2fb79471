#pragma once

#include "chooser/drive_list.h"
#include "chooser/file_list.h"
#include "chooser/folder_list.h"
#include "chooser/waiting.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace arkvel::chooser {

// Chains a dialog's lists: a drive change moves the folder list to that
// drive (to the process's current folder when it lies on the drive, else to
// the drive's root); a folder change moves the file list to that folder. A
// drive or folder that cannot be listed is named through showInfo and the
// lists go back to where they were, read afresh.
//
// On creation all lists start at the process's current folder and its
// drive, with nothing selected. The process's current folder is never
// changed.
// How the chooser names a place that cannot be read to the user.
using ReportFn = std::function<void(const QString& text)>;

class FolderChooser : public QObject {
    Q_OBJECT
public:
    // files may be null for dialogs that choose a folder only.
    FolderChooser(DriveList* drives, FolderList* folders, FileList* files, ReportFn showInfo,
                  QObject* parent = nullptr);

private:
    void driveChanged(const QString& root);
    void folderChanged(const QString& folder);
    void readFailed(const QString& folder);
    // What could not be read, named: the drive when it is the drive's root.
    QString unreadable(const QString& folder) const;
    void goBack();

    QPointer<DriveList> drives_;
    QPointer<FolderList> folders_;
    QPointer<FileList> files_;
    ReportFn showInfo_;
    // Where the lists last agreed; failures return here.
    QString drive_;
    QString folder_;
    // Where they agreed before that: a folder that fails only once it is
    // being read sends the lists back there.
    QString previousDrive_;
    QString previousFolder_;
    QString failed_;
    bool goingBack_ = false;
};

// Moves a dialog's lists to the folder as if the user had chosen its drive
// and opened it, and selects the named files in the file list (if any).
// False, and the lists stay, when the folder cannot be listed.
bool ShowPlace(DriveList* drives, FolderList* folders, FileList* files, const QString& folder,
               const QStringList& names = {});

// The message for a file or folder whose name cannot be used, naming it
// with its odd bytes escaped ("a\xFF.txt").
QString UnusableNameMessage(const QString& escapedName);

// Whether what a dialog's lists show as chosen can go into a command: the
// folder in use and, with files given, the selected files. With
// Waiting::ForTheList it waits for the file list to be complete first, so a
// command never works on part of a folder: a moment under a busy cursor,
// then with a small dialog whose Cancel calls the action off (ActionCancelled
// is thrown, as it is when the program ends meanwhile). With Waiting::Never
// a list still being read is the problem. A problem is thrown as an
// ActionError with the message to show; the form's action catches it in
// one place (ui::AppContext::attempt, runCommand).
void CheckChosen(const FolderList* folders, FileList* files = nullptr, Waiting waiting = Waiting::Never());

} // namespace arkvel::chooser
