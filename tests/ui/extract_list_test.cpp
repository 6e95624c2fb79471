/*
 * Drives the extract wizard and the list dialog through clicks on their controls, and checks the
 * run script each run writes and hands to the recording launcher. The fixture lays out an arch
 * folder with two archives whose extensions differ in case, a text file and a .bak copy the
 * choosers must hide, an empty out folder, and an other folder with a third archive. chooseArchive
 * steps through the wizard's chooser to reach frmXtra, whose options decide the command. The list
 * dialog is shown on its own and must leave the wizard's strings alone. The chooser forms come
 * back between runs, so carried-over folders and selections are part of what is checked.
 */
#include "chooser/drive_list.h"
#include "create/create_wizard.h"
#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/extract_to.h"
#include "extract/extract_wizard.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"
#include "tests/gui_support/gui_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

class ExtractAndList : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        makeFiles(
            {"arch/photos.qzm", "arch/Backup.QZM", "arch/notes.txt", "arch/photos.qzm.bak", "out/", "other/x.qzm"});
    }
    // Starts the extract wizard and returns its chooser form, or null when none was shown; later
    // tests rely on the same form coming back with its earlier folder and selection.
    extract::frmOpen* openArchive() {
        extract::StartExtractWizard(*context_);
        return context_->forms.find<extract::frmOpen>();
    }
    // Chooses arch/<name> in the archive chooser and presses "Next >".
    extract::frmXtra* chooseArchive(const QString& name) {
        auto* open = openArchive();
        EXPECT_NE(open, nullptr);
        // Opens arch only when the chooser isn't already there, since it keeps its folder between
        // calls and arch holds no arch subfolder to double-click.
        if (open->dirAOpen->path() != path("arch"))
            OpenFolder(open->dirAOpen, "arch");
        // An empty name leaves the selection untouched, so Next > goes on with whatever the
        // chooser still holds, which is nothing only before any earlier selection.
        if (!name.isEmpty())
            SelectFiles(open->FileX, {name});
        Click(open->cmdWeiter);
        return context_->forms.find<extract::frmXtra>();
    }
};

TEST_F(ExtractAndList, ArchiveChoosersListOnlyArchives) {
    auto* open = openArchive();
    OpenFolder(open->dirAOpen, "arch");
    // Both archives show whatever the case of their extension, while notes.txt and photos.qzm.bak
    // are left out.
    EXPECT_EQ(FileNames(*open->FileX), (QStringList{"Backup.QZM", "photos.qzm"}));

    // The list dialog has its own chooser, and it must filter the same way.
    extract::ShowListDialog(*context_);
    auto* list = context_->forms.find<extract::frmLOpen>();
    ASSERT_NE(list, nullptr);
    OpenFolder(list->dirALOpen, "arch");
    EXPECT_EQ(FileNames(*list->FileL), (QStringList{"Backup.QZM", "photos.qzm"}));
}

TEST_F(ExtractAndList, ExtractCommands) {
    struct Case {
        const char* name;
        QString archive;
        bool currentFolder, keepPaths;
        QString expected; // after the executable
    };
    const QString photos = path("arch/photos.qzm");
    const QString arch = FolderOperand(path("arch/"));
    // The chooser keeps its selection between runs, so the case without one comes first.
    const std::vector<Case> cases{
        {"no archive selected", "", true, false, " X \"" + arch + "\""},
        {"current folder, full paths", "photos.qzm", true, true, " X -pn \"" + photos + "\""},
        {"current folder, flat", "photos.qzm", true, false, " X \"" + photos + "\""},
        {"chosen folder, flat", "photos.qzm", false, false, " X \"" + photos + "\" \"-t" + path("out") + "\""},
        {"chosen folder, full paths", "Backup.QZM", false, true,
         " X -pn \"" + path("arch/Backup.QZM") + "\" \"-t" + path("out") + "\""},
    };
    // Each case runs the wizard again from the chooser; frmXtra closed after the previous run, so
    // both options start unchecked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* xtra = chooseArchive(c.archive);
        ASSERT_NE(xtra, nullptr);
        EXPECT_FALSE(context_->forms.find<extract::frmOpen>()->isVisible()) << "the chooser is hidden";
        EXPECT_FALSE(xtra->optaV->isChecked());
        EXPECT_FALSE(xtra->optPath->isChecked());
        // The target list starts at the current folder, which the fixture set to root_.
        EXPECT_EQ(xtra->dirEntp->path(), root_);
        if (c.currentFolder)
            Click(xtra->optaV);
        else
            OpenFolder(xtra->dirEntp, "out");
        if (c.keepPaths)
            Click(xtra->optPath);
        Click(xtra->cmdEntp);
        // The form is deleted later; flushing deferred deletions lets the check below see it gone.
        settle();
        // Worked example: photos.qzm with the current folder and full paths gives X -pn and the
        // quoted archive, while choosing out adds the quoted -t operand after it; with nothing
        // selected the folder operand of arch/ stands where the archive goes.
        EXPECT_EQ(runBat(), script("/opt/arkvel/qzm0969.exe" + c.expected));
        EXPECT_EQ(context_->forms.find<extract::frmXtra>(), nullptr) << "closed after its run";
    }
    // One script per case: no run started twice and none was skipped.
    EXPECT_EQ(launcher_.scripts.size(), cases.size());
}

TEST_F(ExtractAndList, ExtractionAfterACreateCarriesNoCreateSwitch) {
    create::StartCreateWizard(*context_);
    auto* target = context_->forms.find<create::frmZiel>();
    Click(target->cmdOpt);
    auto* opts = context_->forms.find<create::frmOptionen>();
    Click(opts->optCrypt[0]);
    Click(opts->cmdCrypt);
    QTest::keyClicks(target->txtDateiname, "new");
    Click(target->cmdWeiter);
    auto* source = context_->forms.find<create::frmQuell>();
    Click(source->optUV);
    Click(source->cmdRun);
    // The create run leaves " -CA -R " in the shared strings; the extract command below must carry
    // none of it, only X and the quoted archive.
    ASSERT_EQ(context_->strings.strOptions, " -CA -R ");

    auto* xtra = chooseArchive("photos.qzm");
    Click(xtra->optaV);
    Click(xtra->cmdEntp);
    EXPECT_EQ(runBat(), script("/opt/arkvel/qzm0969.exe X \"" + path("arch/photos.qzm") + "\""));
}

TEST_F(ExtractAndList, ArchiveChooserKeepsFolderAndSelection) {
    auto* xtra = chooseArchive("photos.qzm");
    Click(xtra->optaV);
    Click(xtra->cmdEntp);
    settle();

    auto* open = openArchive();
    EXPECT_TRUE(open->isVisible());
    // After a run and settle, the chooser comes back visible with arch still open and photos.qzm
    // still selected.
    EXPECT_EQ(open->dirAOpen->path(), path("arch"));
    EXPECT_EQ(open->FileX->selectedName(), "photos.qzm");
}

TEST_F(ExtractAndList, UncarriableArchiveNameIsNamedAndTheDialogStays) {
    const QString name = UncarriableName("odd", "one.qzm");
    makeFiles({"arch/" + name});
    auto* xtra = chooseArchive(name);
    Click(xtra->optaV);
    Click(xtra->cmdEntp);
    // A name the script can't carry stops the run before any start: no script, one message holding
    // the full path, and frmXtra stays open for another choice.
    EXPECT_TRUE(launcher_.scripts.empty());
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(path("arch/" + name))) << messages_[0].toStdString();
    EXPECT_EQ(context_->forms.find<extract::frmXtra>(), xtra);
}

TEST_F(ExtractAndList, ListUsesItsOwnChoiceAndKeepsIt) {
    auto* xtra = chooseArchive("photos.qzm");
    Click(xtra->optaV);
    Click(xtra->cmdEntp);
    // The wizard's archive string after its run, kept to compare once the list has run.
    const std::string archive = context_->strings.strArchive;

    extract::ShowListDialog(*context_);
    auto* list = context_->forms.find<extract::frmLOpen>();
    EXPECT_EQ(list->windowTitle(), "Open Archive");
    OpenFolder(list->dirALOpen, "other");
    SelectFiles(list->FileL, {"x.qzm"});
    Click(list->cmdList);
    // The list command is L followed by the quoted archive, with no target or path switch.
    EXPECT_EQ(runBat(), script("/opt/arkvel/qzm0969.exe L \"" + path("other/x.qzm") + "\""));
    EXPECT_FALSE(list->isVisible()) << "hidden after its run";
    EXPECT_EQ(context_->strings.strArchive, archive) << "the list reads and changes no wizard string";

    // Showing the dialog again reuses the same form, still in other with x.qzm selected.
    extract::ShowListDialog(*context_);
    EXPECT_EQ(context_->forms.find<extract::frmLOpen>(), list);
    EXPECT_EQ(list->dirALOpen->path(), path("other"));
    EXPECT_EQ(list->FileL->selectedName(), "x.qzm");
}

TEST_F(ExtractAndList, ListWithNothingSelectedEndsInTheSeparator) {
    extract::ShowListDialog(*context_);
    auto* list = context_->forms.find<extract::frmLOpen>();
    OpenFolder(list->dirALOpen, "arch");
    Click(list->cmdList);
    // As with extraction, no selection puts the folder operand of arch/ in place of an archive.
    EXPECT_EQ(runBat(), script("/opt/arkvel/qzm0969.exe L \"" + FolderOperand(path("arch/")) + "\""));
}

TEST_F(ExtractAndList, AnotherDriveMovesTheListDialogsLists) {
    makeFiles({"usb/stick.qzm"});
    // The drive of the current folder and the stick, not every drive of the
    // machine: a slow one would hold each key press up.
    const ScopedDrives drives({chooser::paths::TopRoot(chooser::paths::Normal(root_)), path("usb")});
    extract::ShowListDialog(*context_);
    auto* list = context_->forms.find<extract::frmLOpen>();
    list->DriveL->setFocus();
    const int usb = list->DriveL->findText(path("usb"), Qt::MatchStartsWith);
    ASSERT_GE(usb, 0);
    // Down moves the drive list one entry at a time, as a user would, until the stick's entry is
    // current; the folder and file lists must then follow it to usb.
    while (list->DriveL->currentIndex() < usb)
        QTest::keyClick(list->DriveL, Qt::Key_Down);
    EXPECT_EQ(list->dirALOpen->path(), path("usb"));
    EXPECT_EQ(list->FileL->path(), path("usb"));
    EXPECT_EQ(FileNames(*list->FileL), QStringList{"stick.qzm"});
}

} // namespace
