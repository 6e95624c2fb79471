#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace arkvel::ui {
struct AppContext;
} // namespace arkvel::ui

namespace arkvel::chooser {
class DriveList;
class FileList;
class FolderList;
} // namespace arkvel::chooser

namespace arkvel::extract {

// The archive choosers' common part: a caption, a drive list, a folder list
// and a file list of "*.qzm" files with single selection, chained.
struct ArchiveChooser {
    QLabel* label;
    chooser::DriveList* drives;
    chooser::FolderList* folders;
    chooser::FileList* files;
};

ArchiveChooser MakeArchiveChooser(QWidget* form, ui::AppContext& context, const QString& labelName,
                                  const QString& driveName, const QString& folderName, const QString& fileName);

} // namespace arkvel::extract
