#include "archive_chooser.h"

#include "app_context.h"
#include "drive_list.h"
#include "file_list.h"
#include "folder_chooser.h"
#include "folder_list.h"
#include "twips.h"

#include <QLabel>

namespace arkvel::extract {

ArchiveChooser MakeArchiveChooser(QWidget* form, ui::AppContext& context, const QString& labelName,
                                  const QString& driveName, const QString& folderName, const QString& fileName) {
    ArchiveChooser chooser{};
    chooser.label = new QLabel(QStringLiteral("Open Archive:"), form);
    chooser.label->setObjectName(labelName);
    ui::PlaceTwips(chooser.label, 120, 120, 1095, 255);
    chooser.drives = new ui::DriveList(form);
    chooser.drives->setObjectName(driveName);
    ui::PlaceTwips(chooser.drives, 1680, 120, 3375, 315);
    chooser.folders = new ui::FolderList(form);
    chooser.folders->setObjectName(folderName);
    ui::PlaceTwips(chooser.folders, 120, 480, 2415, 3015);
    chooser.files = new ui::FileList(QStringLiteral("*.qzm"), QAbstractItemView::SingleSelection, form);
    chooser.files->setObjectName(fileName);
    ui::PlaceTwips(chooser.files, 2640, 480, 2415, 3015);
    new ui::FolderChooser(chooser.drives, chooser.folders, chooser.files, context.showInfo, form);
    return chooser;
}

} // namespace arkvel::extract
