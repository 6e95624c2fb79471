#include "source_step.h"

#include "target_step.h"

#include "app_context.h"
#include "commands.h"
#include "drive_list.h"
#include "file_list.h"
#include "folder_chooser.h"
#include "folder_list.h"
#include "pictures.h"
#include "twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace arkvel::create {
namespace {

QFrame* MakeShape(QWidget* parent, const QString& name) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setFrameShape(QFrame::Box);
    return shape;
}

} // namespace

frmQuell::frmQuell(ui::AppContext& context) : context_(context) {
    setObjectName(QStringLiteral("frmQuell"));
    setWindowTitle(QStringLiteral("Select source"));
    setWindowIcon(ui::Picture(QStringLiteral("source")));
    ui::SetClientTwips(this, 7755, 4200);

    Shape1 = MakeShape(this, QStringLiteral("Shape1"));
    ui::PlaceTwips(Shape1, 120, 480, 4215, 3135);
    Shape2 = MakeShape(this, QStringLiteral("Shape2"));
    ui::PlaceTwips(Shape2, 4320, 480, 3375, 3135);

    optV = new QRadioButton(QStringLiteral("source folder"), this);
    optV->setObjectName(QStringLiteral("optV"));
    ui::PlaceTwips(optV, 120, 120, 2055, 255);
    optD = new QRadioButton(QStringLiteral("source file(s)"), this);
    optD->setObjectName(QStringLiteral("optD"));
    ui::PlaceTwips(optD, 4320, 120, 1935, 255);

    DriveQ = new ui::DriveList(this);
    DriveQ->setObjectName(QStringLiteral("DriveQ"));
    ui::PlaceTwips(DriveQ, 240, 600, 3975, 315);
    dirQuell = new ui::FolderList(this);
    dirQuell->setObjectName(QStringLiteral("dirQuell"));
    ui::PlaceTwips(dirQuell, 240, 960, 3975, 2340);
    optUV = new QCheckBox(QStringLiteral("include subfolders"), this);
    optUV->setObjectName(QStringLiteral("optUV"));
    ui::PlaceTwips(optUV, 240, 3360, 2655, 195);
    FileQ = new ui::FileList(QStringLiteral("*"), QAbstractItemView::ExtendedSelection, this);
    FileQ->setObjectName(QStringLiteral("FileQ"));
    ui::PlaceTwips(FileQ, 4440, 600, 3135, 2820);
    ListQ = new QListWidget(this);
    ListQ->setObjectName(QStringLiteral("ListQ"));
    ListQ->hide();

    cmdBack = new QPushButton(QStringLiteral("< Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    ui::PlaceTwips(cmdBack, 120, 3720, 1215, 375);
    cmdRun = new QPushButton(QStringLiteral("Create Archive"), this);
    cmdRun->setObjectName(QStringLiteral("cmdRun"));
    ui::PlaceTwips(cmdRun, 6240, 3720, 1455, 375);

    new ui::FolderChooser(DriveQ, dirQuell, FileQ, context_.showInfo, this);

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
