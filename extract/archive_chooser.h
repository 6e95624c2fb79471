#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace arkvel::ui {
struct AppContext;
class DriveList;
class FileList;
class FolderList;
} // namespace arkvel::ui

namespace arkvel::extract {

// The archive choosers' common part: a caption, a drive list, a folder list
// and a file list of "*.qzm" files with single selection, chained.
struct ArchiveChooser {
    QLabel* label;
    ui::DriveList* drives;
    ui::FolderList* folders;
    ui::FileList* files;
};

ArchiveChooser MakeArchiveChooser(QWidget* form, ui::AppContext& context, const QString& labelName,
                                  const QString& driveName, const QString& folderName, const QString& fileName);

} // namespace arkvel::extract
