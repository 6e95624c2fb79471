/*
 * Builds the caption, drive, folder and archive-file lists that the extract and list dialogs
 * share, at the same places in both, and chains them so the file list follows the chosen folder.
 * Each caller passes its own object names, so its controls keep the names its own form uses.
 */
#include "extract/archive_chooser.h"

#include "ui/app_context.h"
#include "ui/controls.h"
#include "chooser/drive_list.h"
#include "chooser/file_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"

#include <QCoreApplication>
#include <QLabel>

namespace arkvel::extract {
namespace {

// The context this file's texts are translated in.
struct Text {
    // Gives these texts one translation context, whichever form they are placed on.
    Q_DECLARE_TR_FUNCTIONS(arkvel::extract::ArchiveChooser)
};

} // namespace

ArchiveChooser MakeArchiveChooser(QWidget* form, ui::AppContext& context, const QString& labelName,
                                  const QString& driveName, const QString& folderName, const QString& fileName) {
    ArchiveChooser chooser{};
    chooser.label = ui::MakeControl<QLabel>(form, labelName, {120, 120, 1095, 255}, Text::tr("&Open Archive:"));
    chooser.drives = ui::MakeControl<chooser::DriveList>(form, driveName, {1680, 120, 3375, 315});
    chooser.folders = ui::MakeControl<chooser::FolderList>(form, folderName, {120, 480, 2415, 3015});
    chooser.files = ui::MakeControl<chooser::FileList>(form, fileName, {2640, 480, 2415, 3015}, QStringLiteral("*.qzm"),
                                                       QAbstractItemView::SingleSelection);
    ui::LabelFor(chooser.label, chooser.drives);
    chooser.drives->setAccessibleName(Text::tr("Open Archive: drive"));
    chooser.folders->setAccessibleName(Text::tr("Open Archive: folder"));
    chooser.files->setAccessibleName(Text::tr("Open Archive: file"));
    // Unlike on the target and destination steps, the file list is chained too, so it follows the
    // folder the user picks.
    new chooser::FolderChooser(chooser.drives, chooser.folders, chooser.files, context.showInfo, form);
    return chooser;
}

} // namespace arkvel::extract
