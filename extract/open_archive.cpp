/*
 * Builds the extract wizard's first step: the shared chooser picks one archive. "Next >" or a
 * double click checks the choice, waiting for the folder list as listWait allows. It then stores
 * the archive's full path in strArchive for the destination step and signals. extract_wizard.cpp
 * then opens that step over this form and hides this one.
 */
#include "extract/open_archive.h"

#include "extract/archive_chooser.h"

#include "ui/app_context.h"
#include "core/commands.h"
#include "core/errors.h"
#include "ui/controls.h"
#include "chooser/file_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"

#include <QPushButton>

namespace arkvel::extract {

frmOpen::frmOpen(ui::AppContext& context)
    : Form(QStringLiteral("frmOpen"), tr("Open Archive"), QStringLiteral("extract"), 5115, 4050), context_(context) {
    const ArchiveChooser chooser =
        MakeArchiveChooser(this, context_, QStringLiteral("lblAOpen"), QStringLiteral("DriveX"),
                           QStringLiteral("dirAOpen"), QStringLiteral("FileX"));
    lblAOpen = chooser.label;
    DriveX = chooser.drives;
    dirAOpen = chooser.folders;
    FileX = chooser.files;
    cmdWeiter = ui::MakeControl<QPushButton>(this, "cmdWeiter", {3600, 3600, 1455, 375}, tr("&Next >"));
    // The dialog's one way on, so Enter in the lists goes on too.
    setDefaultButton(cmdWeiter);

    connect(cmdWeiter, &QPushButton::clicked, this, &frmOpen::cmdWeiter_Click);
    // A double click presses "Next >", so it takes the same check as a click.
    connect(FileX, &QAbstractItemView::doubleClicked, cmdWeiter, &QPushButton::click);
}

void frmOpen::cmdWeiter_Click() {
    const bool checked = context_.attempt(
        [&] { chooser::CheckChosen(dirAOpen, FileX, chooser::Waiting::ForTheList(context_.listWait)); });
    // A failed check leaves strArchive as it was, and the wizard stays on this step.
    if (!checked)
        return;
    // Folder "/home/u" and selected "box.qzm" with "/" as separator give "/home/u/box.qzm", which
    // the destination step's command reads later.
    context_.strings.strArchive =
        JoinPath(dirAOpen->path().toStdString(), FileX->selectedName().toStdString(), context_.separator);
    emit nextRequested();
}

bool frmOpen::selectArchive(const QString& folder, const QString& name) {
    return chooser::ShowPlace(DriveX, dirAOpen, FileX, folder, {name});
}

void frmOpen::focusArchive() { FileX->setFocus(); }

} // namespace arkvel::extract
