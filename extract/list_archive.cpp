#include "list_archive.h"

#include "archive_chooser.h"

#include "app_context.h"
#include "commands.h"
#include "file_list.h"
#include "folder_list.h"
#include "pictures.h"
#include "twips.h"

#include <QPushButton>

namespace arkvel::extract {

frmLOpen::frmLOpen(ui::AppContext& context) : context_(context) {
    setObjectName(QStringLiteral("frmLOpen"));
    setWindowTitle(QStringLiteral("Open Archive"));
    setWindowIcon(ui::Picture(QStringLiteral("extract")));
    ui::SetClientTwips(this, 5130, 4020);

    const ArchiveChooser chooser =
        MakeArchiveChooser(this, context_, QStringLiteral("lblALOpen"), QStringLiteral("DriveL"),
                           QStringLiteral("dirALOpen"), QStringLiteral("FileL"));
    lblALOpen = chooser.label;
    DriveL = chooser.drives;
    dirALOpen = chooser.folders;
    FileL = chooser.files;
    cmdList = new QPushButton(QStringLiteral("List it!"), this);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    QFont bold = cmdList->font();
    bold.setBold(true);
    cmdList->setFont(bold);
    ui::PlaceTwips(cmdList, 3600, 3600, 1455, 375);

    connect(cmdList, &QPushButton::clicked, this, &frmLOpen::cmdList_Click);
    connect(FileL, &QAbstractItemView::doubleClicked, cmdList, &QPushButton::click);
}

void frmLOpen::cmdList_Click() {
    const bool started = context_.runCommand([this] {
        return BuildListCommand(context_.appFolder.toStdString(), dirALOpen->path().toStdString(),
                                FileL->selectedName().toStdString(), context_.separator);
    });
    if (started)
        context_.forms.hide<frmLOpen>();
}

} // namespace arkvel::extract
