/*
 * Picks one archive through the shared chooser and runs the archiver's list command on it. "List
 * it!" and a double click on an archive take the same path. A preview on the button rebuilds the
 * command without waiting whenever the folder, the file list or its selection changes. After a
 * started run, extract_wizard.cpp hides the form.
 */
#include "extract/list_archive.h"

#include "chooser/file_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"
#include "core/commands.h"
#include "extract/archive_chooser.h"
#include "ui/app_context.h"
#include "ui/command_preview.h"
#include "ui/controls.h"

#include <QPushButton>

namespace arkvel::extract {

frmLOpen::frmLOpen(ui::AppContext& context)
    : Form(QStringLiteral("frmLOpen"), tr("Open Archive"), QStringLiteral("extract"), 5130, 4020), context_(context) {
    const ArchiveChooser chooser =
        MakeArchiveChooser(this, context_, QStringLiteral("lblALOpen"), QStringLiteral("DriveL"),
                           QStringLiteral("dirALOpen"), QStringLiteral("FileL"));
    lblALOpen = chooser.label;
    DriveL = chooser.drives;
    dirALOpen = chooser.folders;
    FileL = chooser.files;
    cmdList = ui::MakeControl<QPushButton>(this, "cmdList", {3600, 3600, 1455, 375}, tr("&List it!"));
    ui::MakeBold(cmdList);
    setDefaultButton(cmdList);

    connect(cmdList, &QPushButton::clicked, this, &frmLOpen::cmdList_Click);
    // A double click presses the button, so it passes the same checks as a click.
    connect(FileL, &QAbstractItemView::doubleClicked, cmdList, &QPushButton::click);

    auto* preview = new ui::CommandPreview(cmdList, [this] { return makeCommand(chooser::Waiting::Never()); });
    connect(dirALOpen, &chooser::FolderList::pathChanged, preview, &ui::CommandPreview::refresh);
    // The model reset is watched as well as the selection, since a refill replaces the names the
    // command reads.
    connect(FileL->model(), &QAbstractItemModel::modelReset, preview, &ui::CommandPreview::refresh);
    connect(FileL->selectionModel(), &QItemSelectionModel::selectionChanged, preview, &ui::CommandPreview::refresh);
}

Command frmLOpen::makeCommand(chooser::Waiting waiting) const {
    // Both the folder and one selected file must be chosen; they go to the command as two parts,
    // not joined as strArchive is.
    chooser::CheckChosen(dirALOpen, FileL, waiting);
    return BuildListCommand(context_.appFolder, dirALOpen->path().toStdString(), FileL->selectedName().toStdString(),
                            context_.separator);
}

void frmLOpen::cmdList_Click() {
    const bool started =
        context_.runCommand([this] { return makeCommand(chooser::Waiting::ForTheList(context_.listWait)); });
    if (started)
        emit listingStarted();
}

bool frmLOpen::selectArchive(const QString& folder, const QString& name) {
    // The name goes in as a one-item list of names to select.
    return chooser::ShowPlace(DriveL, dirALOpen, FileL, folder, {name});
}

void frmLOpen::focusArchive() { FileL->setFocus(); }

} // namespace arkvel::extract
