/*
 * Builds the create wizard's first step: a drive list and folder list chained together, plus a
 * name field. On "Next >" it checks the name and folder, stores the archive's full path in the
 * shared wizard strings, and signals; "Options" only forwards a signal. create_wizard.cpp decides
 * what either press leads to.
 */
#include "create/target_step.h"

#include "create/name_check.h"

#include "ui/app_context.h"
#include "core/commands.h"
#include "core/errors.h"
#include "ui/controls.h"
#include "chooser/drive_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace arkvel::create {

frmZiel::frmZiel(ui::AppContext& context)
    : Form(QStringLiteral("frmZiel"), tr("Create Archive"), QStringLiteral("target"), 4560, 3705), context_(context) {
    lblZiel = ui::MakeControl<QLabel>(this, "lblZiel", {120, 120, 1815, 255}, tr("&target folder for Archive:"));
    DriveZ = ui::MakeControl<chooser::DriveList>(this, "DriveZ", {1920, 120, 2535, 315});
    dirZiel = ui::MakeControl<chooser::FolderList>(this, "dirZiel", {120, 480, 4335, 2115});
    lblDatN = ui::MakeControl<QLabel>(this, "lblDatN", {120, 2760, 975, 255}, tr("&filename:"));
    txtDateiname = ui::MakeControl<QLineEdit>(this, "txtDateiname", {1080, 2760, 2055, 285});
    cmdOpt = ui::MakeControl<QPushButton>(this, "cmdOpt", {3360, 2760, 1095, 375}, tr("&Options"));
    lblHinweis =
        ui::MakeControl<QLabel>(this, "lblHinweis", {120, 3240, 3015, 255}, tr("file suffix (.qzm) isn't needed."));
    cmdWeiter = ui::MakeControl<QPushButton>(this, "cmdWeiter", {3360, 3240, 1095, 375}, tr("&Next >"));
    ui::MakeBold(cmdWeiter);
    setDefaultButton(cmdWeiter);

    ui::LabelFor(lblZiel, DriveZ);
    DriveZ->setAccessibleName(tr("target folder for Archive: drive"));
    dirZiel->setAccessibleName(tr("target folder for Archive: folder"));
    ui::LabelFor(lblDatN, txtDateiname);
    // The hint label is tied to no control, so its text is handed to the name field for screen
    // readers instead.
    txtDateiname->setAccessibleDescription(lblHinweis->text());

    // Chains the drive list to the folder list, with no file list on this step; no pointer to the
    // chooser is kept.
    new chooser::FolderChooser(DriveZ, dirZiel, nullptr, context_.showInfo, this);

    // Only the input controls are chained, so Tab runs drive, folder, name, Options and then Next.
    setTabOrder(DriveZ, dirZiel);
    setTabOrder(dirZiel, txtDateiname);
    setTabOrder(txtDateiname, cmdOpt);
    setTabOrder(cmdOpt, cmdWeiter);

    connect(cmdOpt, &QPushButton::clicked, this, &frmZiel::cmdOpt_Click);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmZiel::cmdWeiter_Click);
}

void frmZiel::clearArchiveName() { txtDateiname->clear(); }

void frmZiel::setArchiveName(const QString& name) { txtDateiname->setText(name); }

void frmZiel::showFolder(const QString& folder) { chooser::ShowPlace(DriveZ, dirZiel, nullptr, folder); }

void frmZiel::cmdOpt_Click() { emit optionsRequested(); }

void frmZiel::cmdWeiter_Click() {
    const QString name = txtDateiname->text();
    // All checks run inside attempt, and nextRequested is emitted only when it reports success, so
    // the wizard never goes on after a failed check.
    const bool checked = context_.attempt([&] {
        CheckArchiveName(name);
        chooser::CheckChosen(dirZiel);
        // The target is taken before the name is checked, as it always was:
        // an empty name leaves strTarget at the folder and a separator.
        // Intended.
        context_.strings.strTarget = JoinPath(dirZiel->path().toStdString(), name.toStdString(), context_.separator);
        // With folder "/home/u", name "box" and "/" as separator, strTarget is first
        // "/home/u/box"; only after that does this test on the name decide whether the step may go
        // on.
        if (name.isEmpty())
            throw ActionError(tr("Please enter filename!").toStdString());
    });
    if (checked)
        emit nextRequested();
}

} // namespace arkvel::create
