#include "extract_to.h"

#include "app_context.h"
#include "commands.h"
#include "drive_list.h"
#include "folder_chooser.h"
#include "folder_list.h"
#include "pictures.h"
#include "twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace arkvel::extract {

frmXtra::frmXtra(ui::AppContext& context) : context_(context) {
    setObjectName(QStringLiteral("frmXtra"));
    setWindowTitle(QStringLiteral("Extract to?"));
    setWindowIcon(ui::Picture(QStringLiteral("extract_to")));
    ui::SetClientTwips(this, 4260, 3525);

    lblEntp = new QLabel(QStringLiteral("Extract to:"), this);
    lblEntp->setObjectName(QStringLiteral("lblEntp"));
    ui::PlaceTwips(lblEntp, 120, 120, 1335, 255);
    DriveE = new ui::DriveList(this);
    DriveE->setObjectName(QStringLiteral("DriveE"));
    ui::PlaceTwips(DriveE, 960, 120, 3255, 315);
    dirEntp = new ui::FolderList(this);
    dirEntp->setObjectName(QStringLiteral("dirEntp"));
    ui::PlaceTwips(dirEntp, 120, 480, 4095, 2340);
    optaV = new QCheckBox(QStringLiteral("actual folder"), this);
    optaV->setObjectName(QStringLiteral("optaV"));
    ui::PlaceTwips(optaV, 120, 2880, 1935, 255);
    optPath = new QCheckBox(QStringLiteral("save full path info"), this);
    optPath->setObjectName(QStringLiteral("optPath"));
    ui::PlaceTwips(optPath, 120, 3120, 1815, 375);
    cmdEntp = new QPushButton(QStringLiteral("Extract it!"), this);
    cmdEntp->setObjectName(QStringLiteral("cmdEntp"));
    QFont bold = cmdEntp->font();
    bold.setBold(true);
    cmdEntp->setFont(bold);
    ui::PlaceTwips(cmdEntp, 2640, 3000, 1575, 375);

    new ui::FolderChooser(DriveE, dirEntp, nullptr, context_.showInfo, this);

    connect(cmdEntp, &QPushButton::clicked, this, &frmXtra::cmdEntp_Click);
}

void frmXtra::cmdEntp_Click() {
    const bool started = context_.runCommand([this] {
        return BuildExtractCommand(context_.appFolder.toStdString(), optPath->isChecked(), context_.strings.strArchive,
                                   optaV->isChecked(), dirEntp->path().toStdString(), context_.separator);
    });
    if (started)
        context_.forms.close<frmXtra>();
}

} // namespace arkvel::extract
