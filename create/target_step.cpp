#include "target_step.h"

#include "name_check.h"
#include "options_dialog.h"
#include "source_step.h"

#include "app_context.h"
#include "commands.h"
#include "drive_list.h"
#include "folder_chooser.h"
#include "folder_list.h"
#include "pictures.h"
#include "twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace arkvel::create {

frmZiel::frmZiel(ui::AppContext& context) : context_(context) {
    setObjectName(QStringLiteral("frmZiel"));
    setWindowTitle(QStringLiteral("Create Archive"));
    setWindowIcon(ui::Picture(QStringLiteral("target")));
    ui::SetClientTwips(this, 4560, 3705);

    lblZiel = new QLabel(QStringLiteral("target folder for Archive:"), this);
    lblZiel->setObjectName(QStringLiteral("lblZiel"));
    ui::PlaceTwips(lblZiel, 120, 120, 1815, 255);
    DriveZ = new ui::DriveList(this);
    DriveZ->setObjectName(QStringLiteral("DriveZ"));
    ui::PlaceTwips(DriveZ, 1920, 120, 2535, 315);
    dirZiel = new ui::FolderList(this);
    dirZiel->setObjectName(QStringLiteral("dirZiel"));
    ui::PlaceTwips(dirZiel, 120, 480, 4335, 2115);
    lblDatN = new QLabel(QStringLiteral("filename:"), this);
    lblDatN->setObjectName(QStringLiteral("lblDatN"));
    ui::PlaceTwips(lblDatN, 120, 2760, 975, 255);
    txtDateiname = new QLineEdit(this);
    txtDateiname->setObjectName(QStringLiteral("txtDateiname"));
    ui::PlaceTwips(txtDateiname, 1080, 2760, 2055, 285);
    cmdOpt = new QPushButton(QStringLiteral("Options"), this);
    cmdOpt->setObjectName(QStringLiteral("cmdOpt"));
    ui::PlaceTwips(cmdOpt, 3360, 2760, 1095, 375);
    lblHinweis = new QLabel(QStringLiteral("file suffix (.qzm) isn't needed."), this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    ui::PlaceTwips(lblHinweis, 120, 3240, 3015, 255);
    cmdWeiter = new QPushButton(QStringLiteral("Next >"), this);
    cmdWeiter->setObjectName(QStringLiteral("cmdWeiter"));
    QFont bold = cmdWeiter->font();
    bold.setBold(true);
    cmdWeiter->setFont(bold);
    ui::PlaceTwips(cmdWeiter, 3360, 3240, 1095, 375);

    new ui::FolderChooser(DriveZ, dirZiel, nullptr, context_.showInfo, this);

    setTabOrder(DriveZ, dirZiel);
    setTabOrder(dirZiel, txtDateiname);
    setTabOrder(txtDateiname, cmdOpt);
    setTabOrder(cmdOpt, cmdWeiter);

    connect(cmdOpt, &QPushButton::clicked, this, &frmZiel::cmdOpt_Click);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmZiel::cmdWeiter_Click);
    connect(txtDateiname, &QLineEdit::returnPressed, cmdWeiter, &QPushButton::click);
}

void frmZiel::cmdOpt_Click() { context_.forms.show<frmOptionen>(); }

void frmZiel::cmdWeiter_Click() {
    const QString name = txtDateiname->text();
    if (const QString problem = ArchiveNameProblem(name); !problem.isEmpty()) {
        context_.showInfo(problem);
        return;
    }
    context_.strings.strTarget = JoinPath(dirZiel->path().toStdString(), name.toStdString(), context_.separator);
    if (name.isEmpty()) {
        context_.showInfo(QStringLiteral("Please enter filename!"));
        return;
    }
    context_.forms.show<frmQuell>();
    context_.forms.close<frmZiel>();
}

} // namespace arkvel::create
