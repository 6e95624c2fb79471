/*
 * Builds the extract wizard's destination step. It chains a drive and folder list and builds the
 * extract command from the archive path that frmOpen stored, the chosen folder and two flags, then
 * runs it on "Extract it!". A preview on the button rebuilds that command without waiting whenever
 * an input changes. After a started run, extract_wizard.cpp closes the form.
 */
#include "extract/extract_to.h"

#include "chooser/drive_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"
#include "core/commands.h"
#include "ui/app_context.h"
#include "ui/command_preview.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace arkvel::extract {

frmXtra::frmXtra(ui::AppContext& context)
    : Form(QStringLiteral("frmXtra"), tr("Extract to?"), QStringLiteral("extract_to"), 4260, 3525), context_(context) {
    lblEntp = ui::MakeControl<QLabel>(this, "lblEntp", {120, 120, 1335, 255}, tr("E&xtract to:"));
    DriveE = ui::MakeControl<chooser::DriveList>(this, "DriveE", {960, 120, 3255, 315});
    dirEntp = ui::MakeControl<chooser::FolderList>(this, "dirEntp", {120, 480, 4095, 2340});
    optaV = ui::MakeControl<QCheckBox>(this, "optaV", {120, 2880, 1935, 255}, tr("&actual folder"));
    optPath = ui::MakeControl<QCheckBox>(this, "optPath", {120, 3120, 1815, 375}, tr("save &full path info"));
    cmdEntp = ui::MakeControl<QPushButton>(this, "cmdEntp", {2640, 3000, 1575, 375}, tr("&Extract it!"));
    ui::MakeBold(cmdEntp);
    setDefaultButton(cmdEntp);
    ui::LabelFor(lblEntp, DriveE);
    DriveE->setAccessibleName(tr("Extract to: drive"));
    dirEntp->setAccessibleName(tr("Extract to: folder"));

    new chooser::FolderChooser(DriveE, dirEntp, nullptr, context_.showInfo, this);

    connect(cmdEntp, &QPushButton::clicked, this, &frmXtra::cmdEntp_Click);

    // Each refresh rebuilds the command from scratch, so the connections below must cover every
    // widget makeCommand reads.
    auto* preview = new ui::CommandPreview(cmdEntp, [this] { return makeCommand(chooser::Waiting::Never()); });
    connect(optaV, &QCheckBox::toggled, preview, &ui::CommandPreview::refresh);
    connect(optPath, &QCheckBox::toggled, preview, &ui::CommandPreview::refresh);
    connect(dirEntp, &chooser::FolderList::pathChanged, preview, &ui::CommandPreview::refresh);
}

Command frmXtra::makeCommand(chooser::Waiting waiting) const {
    // There is no file list here; only the folder has to be chosen, under the given waiting rule,
    // before the command is built.
    chooser::CheckChosen(dirEntp, nullptr, waiting);
    return BuildExtractCommand(context_.appFolder, optPath->isChecked(), context_.strings.strArchive,
                               optaV->isChecked(), dirEntp->path().toStdString(), context_.separator);
}

void frmXtra::cmdEntp_Click() {
    // The real run waits for the folder list as listWait allows, unlike the preview.
    const bool started =
        context_.runCommand([this] { return makeCommand(chooser::Waiting::ForTheList(context_.listWait)); });
    // Only a started run signals; otherwise nothing closes the form, and its choices stay as they
    // were.
    if (started)
        emit extractionStarted();
}

} // namespace arkvel::extract
