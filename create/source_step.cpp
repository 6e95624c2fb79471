/*
 * The create wizard's source window, with drive, folder and file lists joined by a FolderChooser.
 * Two options pick a whole folder or selected files, and a box adds the subfolder switch. The
 * command is built from the wizard's option switches, the chosen target and these sources. A
 * preview on the run button rebuilds it whenever a choice, the folder or the file selection
 * changes. Running goes through context_.runCommand, and archiveStarted is emitted only once it
 * has started.
 */
#include "create/source_step.h"

#include "chooser/drive_list.h"
#include "chooser/file_list.h"
#include "chooser/folder_chooser.h"
#include "chooser/folder_list.h"
#include "core/commands.h"
#include "ui/app_context.h"
#include "ui/command_preview.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

#include <utility>
#include <vector>

namespace arkvel::create {

frmQuell::frmQuell(ui::AppContext& context)
    : Form(QStringLiteral("frmQuell"), tr("Select source"), QStringLiteral("source"), 7755, 4200), context_(context) {
    Shape1 = ui::MakeControl<QFrame>(this, "Shape1", {120, 480, 4215, 3135});
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setAccessibleName(tr("source folder box"));
    Shape2 = ui::MakeControl<QFrame>(this, "Shape2", {4320, 480, 3375, 3135});
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setAccessibleName(tr("source file(s) box"));

    optV = ui::MakeControl<QRadioButton>(this, "optV", {120, 120, 2055, 255}, tr("source &folder"));
    optD = ui::MakeControl<QRadioButton>(this, "optD", {4320, 120, 1935, 255}, tr("source fil&e(s)"));

    // The two choices sit above two separate boxes, so each is a Tab stop of
    // its own: Tab visits only one button of an exclusive set, so they keep
    // each other exclusive by hand.
    for (auto [one, other] : {std::pair{optV, optD}, std::pair{optD, optV}}) {
        // Qt's own exclusivity is turned off. The toggled handlers below switch the other button
        // off instead, and both may be off at first.
        one->setAutoExclusive(false);
        connect(one, &QRadioButton::toggled, other, [other = other](bool on) {
            if (on)
                other->setChecked(false);
        });
        // A second click leaves a chosen option chosen, as in any set.
        connect(one, &QRadioButton::clicked, one, [one = one] { one->setChecked(true); });
    }

    DriveQ = ui::MakeControl<chooser::DriveList>(this, "DriveQ", {240, 600, 3975, 315});
    dirQuell = ui::MakeControl<chooser::FolderList>(this, "dirQuell", {240, 960, 3975, 2340});
    optUV = ui::MakeControl<QCheckBox>(this, "optUV", {240, 3360, 2655, 195}, tr("include &subfolders"));
    // The "*" pattern lists every file, and ExtendedSelection lets several be chosen for file
    // mode.
    FileQ = ui::MakeControl<chooser::FileList>(this, "FileQ", {4440, 600, 3135, 2820}, QStringLiteral("*"),
                                               QAbstractItemView::ExtendedSelection);
    DriveQ->setAccessibleName(tr("source folder: drive"));
    dirQuell->setAccessibleName(tr("source folder: folder"));
    FileQ->setAccessibleName(tr("source file(s)"));

    cmdBack = ui::MakeControl<QPushButton>(this, "cmdBack", {120, 3720, 1215, 375}, tr("< &Back"));
    cmdRun = ui::MakeControl<QPushButton>(this, "cmdRun", {6240, 3720, 1455, 375}, tr("&Create Archive"));
    setBackButton(cmdBack);

    // Constructed with the three lists and the info callback. No pointer to it is kept here.
    new chooser::FolderChooser(DriveQ, dirQuell, FileQ, context_.showInfo, this);

    // The Tab order follows the layout: the folder side, then the file side, then the two buttons.
    setTabOrder(optV, DriveQ);
    setTabOrder(DriveQ, dirQuell);
    setTabOrder(dirQuell, optUV);
    setTabOrder(optUV, optD);
    setTabOrder(optD, FileQ);
    setTabOrder(FileQ, cmdBack);
    setTabOrder(cmdBack, cmdRun);

    connect(cmdBack, &QPushButton::clicked, this, &frmQuell::cmdBack_Click);
    connect(cmdRun, &QPushButton::clicked, this, &frmQuell::cmdRun_Click);

    // The preview computes the command with previewCommand, and refresh is connected to each
    // change that can alter it.
    auto* preview = new ui::CommandPreview(cmdRun, [this] { return previewCommand(); });
    for (QAbstractButton* choice : {static_cast<QAbstractButton*>(optV), static_cast<QAbstractButton*>(optD),
                                    static_cast<QAbstractButton*>(optUV)})
        connect(choice, &QAbstractButton::toggled, preview, &ui::CommandPreview::refresh);
    connect(dirQuell, &chooser::FolderList::pathChanged, preview, &ui::CommandPreview::refresh);
    connect(FileQ->model(), &QAbstractItemModel::modelReset, preview, &ui::CommandPreview::refresh);
    connect(FileQ->selectionModel(), &QItemSelectionModel::selectionChanged, preview, &ui::CommandPreview::refresh);
}

void frmQuell::choose(const SourcePreset& preset) {
    // A whole folder selects no names. If the place cannot be shown, only a message appears:
    // preset_ and the options stay as they were.
    if (!chooser::ShowPlace(DriveQ, dirQuell, FileQ, preset.folder, preset.wholeFolder ? QStringList() : preset.names))
        return context_.showInfo(tr("The folder %1 cannot be read.").arg(preset.folder));
    preset_ = preset;
    (preset.wholeFolder ? optV : optD)->setChecked(true);
}

void frmQuell::cmdBack_Click() { emit backRequested(); }

// Returns the switches so far, plus the subfolder switch when the box is checked, without storing
// them.
std::string frmQuell::runOptions() const {
    return context_.strings.strOptions + (optUV->isChecked() ? std::string(kSubfoldersSwitch) : std::string());
}

// If both options were on, the file sources would win, because they are assigned last. If neither
// is on, the default-constructed Sources is used.
Command frmQuell::makeCommand(const QStringList& names, const std::string& options) const {
    const std::string folder = dirQuell->path().toStdString();
    Sources strSources;
    if (optV->isChecked())
        strSources = BuildFolderSource(folder);
    if (optD->isChecked()) {
        std::vector<std::string> files;
        for (const QString& name : names)
            files.push_back(name.toStdString());
        strSources = BuildFileSources(folder, files, context_.separator);
    }
    return BuildCreateCommand(context_.appFolder, options, context_.strings.strTarget, strSources, context_.separator);
}

Command frmQuell::previewCommand() const {
    // The preview check does not wait for the lists, and it checks the file list only in file
    // mode.
    chooser::CheckChosen(dirQuell, optD->isChecked() ? FileQ : nullptr, chooser::Waiting::Never());
    return makeCommand(optD->isChecked() ? FileQ->selectedNames() : QStringList(), runOptions());
}

void frmQuell::cmdRun_Click() {
    // The subfolder switch joins the option switches only once the command
    // has started, so a refused or failed run can simply be repeated.
    const std::string options = runOptions();
    // The builder checks the choices, waiting as long as context_.listWait allows, and then
    // refills ListQ with the selected names in list order.
    const bool started = context_.runCommand([&] {
        chooser::CheckChosen(dirQuell, optD->isChecked() ? FileQ : nullptr,
                             chooser::Waiting::ForTheList(context_.listWait));
        ListQ.clear();
        if (optD->isChecked()) {
            for (int i = 0; i < FileQ->count(); ++i) {
                if (FileQ->isSelected(i))
                    ListQ.append(FileQ->name(i));
            }
        }
        return makeCommand(ListQ, options);
    });
    // A refused or failed run leaves strOptions unchanged, so Run can be pressed again.
    if (!started)
        return;
    // Stored only now that the run has started. The wizard then closes this window on
    // archiveStarted.
    context_.strings.strOptions = options;
    emit archiveStarted();
}

} // namespace arkvel::create
