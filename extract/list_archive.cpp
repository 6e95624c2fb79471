#include "extract/list_archive.h"

#include "extract/archive_chooser.h"

#include "ui/app_context.h"
#include "core/commands.h"
#include "ui/controls.h"
#include "chooser/file_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"

#include <QPushButton>

namespace arkvel::extract {

frmLOpen::frmLOpen(ui::AppContext& context)
    : Form(QStringLiteral("frmLOpen"), QStringLiteral("Open Archive"), QStringLiteral("extract"), 5130, 4020),
      context_(context) {
    const ArchiveChooser chooser =
        MakeArchiveChooser(this, context_, QStringLiteral("lblALOpen"), QStringLiteral("DriveL"),
                           QStringLiteral("dirALOpen"), QStringLiteral("FileL"));
    lblALOpen = chooser.label;
    DriveL = chooser.drives;
    dirALOpen = chooser.folders;
    FileL = chooser.files;
    cmdList = ui::MakeControl<QPushButton>(this, "cmdList", {3600, 3600, 1455, 375}, "&List it!");
    ui::MakeBold(cmdList);
    setDefaultButton(cmdList);

    connect(cmdList, &QPushButton::clicked, this, &frmLOpen::cmdList_Click);
    connect(FileL, &QAbstractItemView::doubleClicked, cmdList, &QPushButton::click);
}

void frmLOpen::cmdList_Click() {
    const bool started = context_.runCommand([this] {
        chooser::CheckChosen(dirALOpen, FileL);
        return BuildListCommand(context_.appFolder, dirALOpen->path().toStdString(),
                                FileL->selectedName().toStdString(), context_.separator);
    });
    if (started)
        context_.forms.hide<frmLOpen>();
}

} // namespace arkvel::extract
