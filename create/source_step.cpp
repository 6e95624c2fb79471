#include "create/source_step.h"

#include "create/target_step.h"

#include "ui/app_context.h"
#include "core/commands.h"
#include "ui/controls.h"
#include "chooser/drive_list.h"
#include "chooser/file_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace arkvel::create {

frmQuell::frmQuell(ui::AppContext& context)
    : Form(QStringLiteral("frmQuell"), QStringLiteral("Select source"), QStringLiteral("source"), 7755, 4200),
      context_(context) {
    Shape1 = ui::MakeControl<QFrame>(this, "Shape1", {120, 480, 4215, 3135});
    Shape1->setFrameShape(QFrame::Box);
    Shape2 = ui::MakeControl<QFrame>(this, "Shape2", {4320, 480, 3375, 3135});
    Shape2->setFrameShape(QFrame::Box);

    optV = ui::MakeControl<QRadioButton>(this, "optV", {120, 120, 2055, 255}, "source folder");
    optD = ui::MakeControl<QRadioButton>(this, "optD", {4320, 120, 1935, 255}, "source file(s)");

    DriveQ = ui::MakeControl<chooser::DriveList>(this, "DriveQ", {240, 600, 3975, 315});
    dirQuell = ui::MakeControl<chooser::FolderList>(this, "dirQuell", {240, 960, 3975, 2340});
    optUV = ui::MakeControl<QCheckBox>(this, "optUV", {240, 3360, 2655, 195}, "include subfolders");
    FileQ = ui::MakeControl<chooser::FileList>(this, "FileQ", {4440, 600, 3135, 2820}, QStringLiteral("*"),
                                               QAbstractItemView::ExtendedSelection);
    ListQ = new QListWidget(this);
    ListQ->setObjectName(QStringLiteral("ListQ"));
    ListQ->hide();

    cmdBack = ui::MakeControl<QPushButton>(this, "cmdBack", {120, 3720, 1215, 375}, "< Back");
    cmdRun = ui::MakeControl<QPushButton>(this, "cmdRun", {6240, 3720, 1455, 375}, "Create Archive");

    new chooser::FolderChooser(DriveQ, dirQuell, FileQ, context_.showInfo, this);

    setTabOrder(optV, DriveQ);
    setTabOrder(DriveQ, dirQuell);
    setTabOrder(dirQuell, optUV);
    setTabOrder(optUV, optD);
    setTabOrder(optD, FileQ);
    setTabOrder(FileQ, cmdBack);
    setTabOrder(cmdBack, cmdRun);

    connect(cmdBack, &QPushButton::clicked, this, &frmQuell::cmdBack_Click);
    connect(cmdRun, &QPushButton::clicked, this, &frmQuell::cmdRun_Click);
}

void frmQuell::cmdBack_Click() {
    context_.forms.show<frmZiel>();
    context_.forms.close<frmQuell>();
}

void frmQuell::cmdRun_Click() {
    auto& strings = context_.strings;
    const std::string folder = dirQuell->path().toStdString();
    // The subfolder switch joins the option switches only once the command
    // has started, so a refused or failed run can simply be repeated.
    const std::string options = strings.strOptions + (optUV->isChecked() ? " -R " : "");

    const bool started = context_.runCommand([&] {
        chooser::CheckChosen(dirQuell, optD->isChecked() ? FileQ : nullptr);
        std::string strSources;
        ListQ->clear();
        if (optV->isChecked())
            strSources = BuildFolderSource(folder);
        if (optD->isChecked()) {
            for (int i = 0; i < FileQ->count(); ++i) {
                if (FileQ->isSelected(i))
                    ListQ->addItem(FileQ->name(i));
            }
            std::vector<std::string> names;
            for (int i = 0; i < ListQ->count(); ++i)
                names.push_back(ListQ->item(i)->text().toStdString());
            strSources = BuildFileSources(folder, names, context_.separator);
        }
        return BuildCreateCommand(context_.appFolder.toStdString(), options, strings.strTarget, strSources,
                                  context_.separator);
    });
    if (!started)
        return;
    strings.strOptions = options;
    context_.forms.close<frmQuell>();
}

} // namespace arkvel::create
