/*
 * Drives the archive-creation wizard through its target step, options dialog and source step with
 * simulated clicks and keystrokes. Each test checks the command written to run.bat, what the
 * launcher received, the messages shown and which forms are still open. The CreateWizard fixture
 * builds one small tree of folders and files under the test root and offers helpers that start the
 * wizard, open the options and go on from the target step. Forms are looked up through
 * context_->forms after settle(), so a form that has closed reads as null. Switches from the
 * options dialog pile up in context_->strings.strOptions and appear in the command between "C "
 * and the quoted target.
 */
#include "create/create_wizard.h"
#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "tests/gui_support/gui_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <functional>
#include <map>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

// Every test starts from the same tree: a trailing slash, as in "Backup/", makes a folder, and
// Pics holds three files plus a subfolder, so a folder source and a file selection give different
// commands.
class CreateWizard : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        makeFiles({"Backup/", "Pics/a.jpg", "Pics/b.jpg", "Pics/c.txt", "Pics/sub/d.jpg"});
    }

    // Returns the target step the wizard opened, or null if no frmZiel came up; tests expect it to
    // open with dirZiel at root_.
    create::frmZiel* start() {
        create::StartCreateWizard(*context_);
        return context_->forms.find<create::frmZiel>();
    }
    // cmdOpt opens the options dialog next to the target step; null if it did not open.
    create::frmOptionen* options(create::frmZiel* target) {
        Click(target->cmdOpt);
        return context_->forms.find<create::frmOptionen>();
    }
    // Target step: opens the folder, types the name, presses "Next >".
    create::frmQuell* next(create::frmZiel* target, const QString& folder, const QString& name) {
        // An empty folder leaves dirZiel where it is, at root_ for a fresh start, so the target
        // becomes path(name) with no subfolder.
        if (!folder.isEmpty())
            OpenFolder(target->dirZiel, folder);
        // keyClicks appends to any text already in txtDateiname; tests that must replace a name
        // call setText first.
        QTest::keyClicks(target->txtDateiname, name);
        Click(target->cmdWeiter);
        // Lets the target step close and the source step open before the lookup, so a refused name
        // yields null here.
        settle();
        return context_->forms.find<create::frmQuell>();
    }
    // An option takes effect only when its group's apply button is pressed, so each choice is a
    // radio click followed by that press.
    void apply(QRadioButton* choice, QPushButton* apply) {
        Click(choice);
        Click(apply);
    }
};

TEST_F(CreateWizard, FilesWithEveryOptionGiveTheFullCommand) {
    auto* target = start();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->dirZiel->path(), root_);
    auto* opts = options(target);
    ASSERT_NE(opts, nullptr);
    // optCrypt[1] with cmdCrypt gives Blowfish and the switch " -CB"; optComp[1] with cmdComp
    // gives Improved and " -M2".
    apply(opts->optCrypt[1], opts->cmdCrypt);
    apply(opts->optComp[1], opts->cmdComp);
    QTest::keyClicks(opts->txtMV, "1420");
    // cmdMV reads the digits in txtMV and appends " -U1420", naming the size in its message.
    Click(opts->cmdMV);
    EXPECT_EQ(messages_, (QStringList{"Archive will be encripted with Blowfish", "Compressionrate is set to Improved",
                                      "Mulivolumesize of 1420 KB is selected!"}));

    // The target becomes path("Backup/photos"); the command carries it without ".qzm", and the
    // job's title and heading add the extension.
    auto* source = next(target, "Backup", "photos");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(context_->forms.find<create::frmZiel>(), nullptr) << "the target step closes";
    Click(source->optD);
    OpenFolder(source->dirQuell, "Pics");
    EXPECT_EQ(source->FileQ->path(), path("Pics"));
    // Only a.jpg and b.jpg are chosen, so c.txt and the sub folder stay out of the command.
    SelectFiles(source->FileQ, {"a.jpg", "b.jpg"});
    Click(source->optUV);
    Click(source->cmdRun);

    // Layout: "C " + strOptions + " \"target\"" + sources. strOptions here is " -CB -M2 -U1420 -R
    // " (the -R comes from optUV), and a file selection adds a single space and then " \"file\""
    // per file, hence the two spaces before the first file.
    const QString expected = QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  -CB -M2 -U1420 -R  "%1"  "%2" "%3")")
                                 .arg(path("Backup/photos"), path("Pics/a.jpg"), path("Pics/b.jpg"));
    EXPECT_EQ(runBat(), script(expected));
    ASSERT_EQ(launcher_.scripts.size(), 1u);
    // The launcher saw exactly the bytes of run.bat, so the file was complete before the job
    // started.
    EXPECT_EQ(launcher_.scripts[0], script(expected)) << "written before it is started";
    // The console gets the very bytes written and is named after the job.
    EXPECT_EQ(launcher_.jobs[0].script, script(expected));
    EXPECT_EQ(launcher_.jobs[0].title, "Arkvel Archiver \xE2\x80\x93 Create photos.qzm");
    EXPECT_EQ(launcher_.jobs[0].heading, "Create " + path("Backup/photos.qzm").toStdString());
    settle();
    EXPECT_EQ(context_->forms.find<create::frmQuell>(), nullptr) << "the source step closes after its run";
    // The switches stay in strOptions after the run, the -R from optUV included.
    EXPECT_EQ(context_->strings.strOptions, " -CB -M2 -U1420 -R ");
}

TEST_F(CreateWizard, FolderSourceWithoutOptions) {
    auto* source = next(start(), "Backup", "photos");
    ASSERT_NE(source, nullptr);
    OpenFolder(source->dirQuell, "Pics");
    // optV passes the folder itself as one operand after a single space; with no options "C " and
    // the empty strOptions leave two spaces before the target.
    Click(source->optV);
    Click(source->cmdRun);
    EXPECT_EQ(
        runBat(),
        script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  "%1" "%2")").arg(path("Backup/photos"), path("Pics"))));
}

TEST_F(CreateWizard, SourceChoiceAndSubfolders) {
    struct Case {
        const char* name;
        bool folder, files, subfolders;
        QString sources; // what follows the target operand
        const char* options;
    };
    const QString pics = path("Pics");
    const std::vector<Case> cases{
        {"neither", false, false, false, " ", ""},
        {"neither with subfolders", false, false, true, " ", " -R "},
        {"folder with subfolders", true, false, true, " \"" + pics + "\"", " -R "},
        {"files with subfolders", false, true, true, "  \"" + path("Pics/a.jpg") + "\"", " -R "},
        {"files, none selected", false, true, false, " ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty folder keeps the target at path("t") for every row.
        auto* source = next(start(), "", "t");
        ASSERT_NE(source, nullptr);
        OpenFolder(source->dirQuell, "Pics");
        if (c.folder)
            Click(source->optV);
        if (c.files) {
            Click(source->optD);
            // Only the row that names a.jpg selects a file; "files, none selected" checks optD
            // with nothing chosen and must give the same bare " " as no choice.
            if (c.sources.contains("a.jpg"))
                SelectFiles(source->FileQ, {"a.jpg"});
        }
        if (c.subfolders)
            Click(source->optUV);
        Click(source->cmdRun);
        // The source step closes after its run, so the next row's start finds a new frmQuell.
        settle();
        EXPECT_EQ(runBat(), script(QStringLiteral("/opt/arkvel/qzm0969.exe C %1 \"%2\"%3")
                                       .arg(QString::fromUtf8(c.options), path("t"), c.sources)));
    }
}

TEST_F(CreateWizard, SourceChoicesExcludeEachOther) {
    auto* source = next(start(), "", "t");
    ASSERT_NE(source, nullptr);
    Click(source->optV);
    // A second click on a checked choice keeps it checked instead of clearing it.
    Click(source->optV);
    EXPECT_TRUE(source->optV->isChecked()) << "a second click keeps the choice";
    Click(source->optD);
    EXPECT_TRUE(source->optD->isChecked());
    EXPECT_FALSE(source->optV->isChecked());
    // Press goes to the active window, so it waits until the source step has focus before sending
    // Alt+F.
    ASSERT_TRUE(ProcessEventsUntilActive(source));
    Press(Qt::Key_F, Qt::AltModifier);
    // Alt+F must move the choice back from optD to optV, leaving only one checked.
    EXPECT_TRUE(ProcessEventsUntil([&] { return source->optV->isChecked() && !source->optD->isChecked(); }));
}

TEST_F(CreateWizard, SecondRunCarriesOnlyItsOwnFiles) {
    // Three more files, so a carried-over selection would show up as extra operands.
    makeFiles({"Pics/x", "Pics/y", "Pics/z"});
    auto* source = next(start(), "", "t");
    ASSERT_NE(source, nullptr);
    Click(source->optD);
    OpenFolder(source->dirQuell, "Pics");
    SelectFiles(source->FileQ, {"x", "y"});
    Click(source->cmdRun);
    settle();

    source = next(start(), "", "t");
    ASSERT_NE(source, nullptr);
    Click(source->optD);
    OpenFolder(source->dirQuell, "Pics");
    SelectFiles(source->FileQ, {"z"});
    Click(source->cmdRun);
    EXPECT_EQ(runBat(),
              script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  "%1"  "%2")").arg(path("t"), path("Pics/z"))));
    // ListQ of the second source step holds only z, so x and y from the first run are not kept.
    EXPECT_EQ(source->ListQ.size(), 1);
}

TEST_F(CreateWizard, FilesGoInListOrderWhateverTheClickOrder) {
    auto* source = next(start(), "", "t");
    ASSERT_NE(source, nullptr);
    Click(source->optD);
    OpenFolder(source->dirQuell, "Pics");
    // Clicked b.jpg first, yet the command lists a.jpg before b.jpg.
    SelectFiles(source->FileQ, {"b.jpg", "a.jpg"});
    Click(source->cmdRun);
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  "%1"  "%2" "%3")")
                                   .arg(path("t"), path("Pics/a.jpg"), path("Pics/b.jpg"))));
}

TEST_F(CreateWizard, TargetNames) {
    struct Case {
        const char* name;
        QString typed;
        bool accepted;
        QString message;
    };
    // " " is accepted, giving the target path("Backup/") followed by one blank; an empty name and
    // one with a double quote are refused, each with its own message.
    const std::vector<Case> cases{
        {"empty", "", false, "Please enter filename!"},
        {"one blank", " ", true, ""},
        {"with extension", "photos.qzm", true, ""},
        {"double quote", "a\"b", false, "The file name must not contain a double quote (\")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        // Cleared so a value left by the previous row cannot make the accepted check pass.
        context_->strings.strTarget.clear();
        auto* target = start();
        OpenFolder(target->dirZiel, "Backup");
        auto* source = next(target, "", c.typed);
        if (c.accepted) {
            ASSERT_NE(source, nullptr);
            EXPECT_TRUE(messages_.isEmpty());
            EXPECT_EQ(QString::fromStdString(context_->strings.strTarget), path("Backup/") + c.typed);
            source->close();
            settle();
        } else {
            EXPECT_EQ(source, nullptr);
            EXPECT_EQ(messages_, QStringList{c.message});
            // A refusal keeps the same frmZiel visible, with the folder and the typed text
            // unchanged.
            ASSERT_EQ(context_->forms.find<create::frmZiel>(), target) << "the dialog stays open";
            EXPECT_TRUE(target->isVisible());
            EXPECT_EQ(target->dirZiel->path(), path("Backup"));
            EXPECT_EQ(target->txtDateiname->text(), c.typed);
            target->close();
            settle();
        }
    }
}

TEST_F(CreateWizard, ControlCharacterInNameIsRefused) {
    auto* target = start();
    // setText puts the tab character straight into the field; the message names it by its code
    // point.
    target->txtDateiname->setText(QStringLiteral("a\tb"));
    Click(target->cmdWeiter);
    EXPECT_EQ(messages_, QStringList{"The file name must not contain the control character U+0009."});
    EXPECT_EQ(context_->forms.find<create::frmQuell>(), nullptr);
}

// The target step and the command agree on what a control character is:
// U+0085 is refused typed as a name and chosen as a folder alike.
TEST_F(CreateWizard, ControlCharacterIsRefusedTypedOrChosen) {
    const QString name = QStringLiteral("a\u0085b");
    auto* target = start();
    target->txtDateiname->setText(name);
    Click(target->cmdWeiter);
    EXPECT_EQ(messages_, QStringList{"The file name must not contain the control character U+0085."});

    // A folder with the same name, so the character can also arrive by being chosen as a source.
    makeFiles({name + "/"});
    messages_.clear();
    // Replaces the refused name; next() then types nothing more.
    target->txtDateiname->setText(QStringLiteral("t"));
    auto* source = next(target, "", "");
    ASSERT_NE(source, nullptr);
    OpenFolder(source->dirQuell, name);
    Click(source->optV);
    Click(source->cmdRun);
    // The chosen folder is refused at run time: nothing is launched and one message names the
    // folder's path with the character escaped as in the literal below.
    EXPECT_TRUE(launcher_.scripts.empty());
    ASSERT_EQ(messages_.size(), 1);
#ifndef Q_OS_WIN
    EXPECT_TRUE(messages_[0].contains(path("a\\xC2\\x85b"))) << messages_[0].toStdString();
#else
    // Wine hands the name back from the Linux file system as one it cannot
    // say; refused it is all the same, and the message names its folder.
    EXPECT_TRUE(messages_[0].contains(path(""))) << messages_[0].toStdString();
#endif
}

TEST_F(CreateWizard, EnterInNameFieldPressesNext) {
    auto* target = start();
    QTest::keyClicks(target->txtDateiname, "photos");
    // Return in the name field acts like cmdWeiter.
    QTest::keyClick(target->txtDateiname, Qt::Key_Return);
    settle();
    EXPECT_NE(context_->forms.find<create::frmQuell>(), nullptr);
}

TEST_F(CreateWizard, BackFromSourceShowsAFreshTargetAndAFreshSourceAfterwards) {
    auto* target = start();
    OpenFolder(target->dirZiel, "Backup");
    auto* source = next(target, "", "photos");
    ASSERT_NE(source, nullptr);
    Click(source->optD);
    Click(source->optUV);
    OpenFolder(source->dirQuell, "Pics");
    // Back is pressed after a target folder, a name, optD, optUV and a source folder were all set;
    // none of them may survive into the next pair of steps.
    Click(source->cmdBack);
    settle();
    EXPECT_EQ(context_->forms.find<create::frmQuell>(), nullptr);

    target = context_->forms.find<create::frmZiel>();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->txtDateiname->text(), "");
    // The new target step is empty and back at root_, although Backup was opened before.
    EXPECT_EQ(target->dirZiel->path(), root_);

    source = next(target, "", "again");
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->optV->isChecked());
    EXPECT_FALSE(source->optD->isChecked());
    EXPECT_FALSE(source->optUV->isChecked());
    // The new source step has no choice checked and starts at root_, not at Pics.
    EXPECT_EQ(source->dirQuell->path(), root_);
}

// Which window follows which: each row presses its way through the wizard
// from nothing open and names the windows open afterwards.
TEST_F(CreateWizard, EachPressLeadsWhereTheOrderSays) {
    // The window a press needs; one that is not open stops the row.
    const auto open = [](auto* form) {
        // Throwing ends the row at the press whose window is missing.
        if (!form)
            throw MissingControl("the window is not open");
        return form;
    };
    // Presses are looked up with at(), so a misspelt name in a row throws instead of doing
    // nothing.
    const std::map<std::string, std::function<void()>> presses{
        {"start", [&] { create::StartCreateWizard(*context_); }},
        {"Options", [&] { Click(open(context_->forms.find<create::frmZiel>())->cmdOpt); }},
        {"Next >", [&] { next(open(context_->forms.find<create::frmZiel>()), "", "t"); }},
        {"options' < Back", [&] { Click(open(context_->forms.find<create::frmOptionen>())->cmdBack); }},
        {"source's < Back", [&] { Click(open(context_->forms.find<create::frmQuell>())->cmdBack); }},
        {"Create Archive", [&] { Click(open(context_->forms.find<create::frmQuell>())->cmdRun); }},
    };
    struct Case {
        std::vector<std::string> pressed;
        QStringList open;
    };
    // Examples: "start, Options, Next >" leaves frmOptionen and frmQuell, because the options
    // dialog outlives the target step; "start, Next >, start" opens a second frmZiel beside the
    // open source step; "Create Archive" with the options open closes only the source step.
    const std::vector<Case> cases{
        {{"start"}, {"frmZiel"}},
        {{"start", "Options"}, {"frmOptionen", "frmZiel"}},
        {{"start", "Options", "options' < Back"}, {"frmZiel"}},
        {{"start", "Next >"}, {"frmQuell"}},
        {{"start", "Next >", "source's < Back"}, {"frmZiel"}},
        {{"start", "Next >", "Create Archive"}, {}},
        {{"start", "Options", "Next >"}, {"frmOptionen", "frmQuell"}},
        {{"start", "Options", "Next >", "options' < Back"}, {"frmQuell", "frmZiel"}},
        {{"start", "Options", "Next >", "Create Archive"}, {"frmOptionen"}},
        {{"start", "Next >", "start"}, {"frmQuell", "frmZiel"}},
        {{"start", "Next >", "start", "source's < Back"}, {"frmZiel"}},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& press : c.pressed)
            trace += press + ", ";
        SCOPED_TRACE(trace);
        for (const std::string& press : c.pressed)
            presses.at(press)();
        settle();
        QStringList shown;
        // Visible top-level windows are named by objectName, which the rows expect to match the
        // form class names.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                shown << top->objectName();
        // Sorted because topLevelWidgets() has no set order; the expected lists are written
        // sorted.
        shown.sort();
        EXPECT_EQ(shown, c.open) << shown.join(QLatin1Char(' ')).toStdString();
        // Closes every window so the next row starts from nothing open.
        for (QWidget* top : QApplication::topLevelWidgets())
            top->close();
        settle();
    }
}

// The sources the wizard starts with travel only through "< Back" of the
// source step, to whichever target step comes; the target step that the
// options' "< Back" brings carries none, so the open source step keeps
// what the user chose there.
TEST_F(CreateWizard, StartingSourcesComeBackOnlyFromTheSourceStep) {
    const create::SourcePreset picture{false, path("Pics"), {"a.jpg"}};
    const auto selected = [](create::frmQuell* source) {
        // The selection is known only once FileQ has finished reading its folder.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !source->FileQ->isReading(); }));
        return source->FileQ->selectedNames();
    };

    create::StartCreateWizard(*context_, picture);
    auto* source = next(context_->forms.find<create::frmZiel>(), "", "t");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(selected(source), QStringList{"a.jpg"});
    // "Create Archive" in the main window meanwhile: a target step with no sources.
    create::StartCreateWizard(*context_);
    Click(source->cmdBack);
    settle();
    source = next(context_->forms.find<create::frmZiel>(), "", "t");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->optD->isChecked());
    EXPECT_EQ(selected(source), QStringList{"a.jpg"}) << "the source step handed its sources back";
    source->close();
    settle();

    create::StartCreateWizard(*context_, picture);
    auto* target = context_->forms.find<create::frmZiel>();
    auto* opts = options(target);
    ASSERT_NE(opts, nullptr);
    source = next(target, "", "t");
    ASSERT_NE(source, nullptr);
    // Waits for the preset selection before SelectFiles changes it to a.jpg and b.jpg.
    selected(source);
    SelectFiles(source->FileQ, {"a.jpg", "b.jpg"});
    // The options' Back brings a target step with no sources; going on from it must return the
    // same source step with the user's two files, not the preset.
    Click(opts->cmdBack);
    settle();
    EXPECT_EQ(next(context_->forms.find<create::frmZiel>(), "", "t"), source);
    EXPECT_EQ(selected(source), (QStringList{"a.jpg", "b.jpg"})) << "the user's choice stays";
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
}

// A press is answered once however often the wizard was started: sources
// whose folder is gone by "Next >" are told about once.
TEST_F(CreateWizard, APressIsAnsweredOnce) {
    makeFiles({"Gone/x.txt"});
    // The same preset twice, and its folder removed before Next, must give one message, not one
    // per start.
    const create::SourcePreset gone{false, path("Gone"), {"x.txt"}};
    create::StartCreateWizard(*context_, gone);
    create::StartCreateWizard(*context_, gone);
    ASSERT_TRUE(QDir(path("Gone")).removeRecursively());
    auto* source = next(context_->forms.find<create::frmZiel>(), "", "t");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(messages_, QStringList{"The folder " + path("Gone") + " cannot be read."})
        << messages_.join('|').toStdString();
}

TEST_F(CreateWizard, ApplyButtons) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> steps; // (button index or -1 for none, cipher group?)
        const char* options;
        QStringList messages;
    };
    // Index -1 presses apply with nothing chosen: "Nothing selected!" and no switch. Switches are
    // appended, never replaced: Basic then Advanced gives " -M1 -M3", and the same cipher twice
    // gives " -CD -CD". optCrypt 0, 3, 4 and 5 are AES, Triple-DES, Serpent and Twofish.
    const std::vector<Case> cases{
        {"cipher with nothing chosen", {{-1, true}}, "", {"Nothing selected!"}},
        {"compression with nothing chosen", {{-1, false}}, "", {"Nothing selected!"}},
        {"serpent", {{4, true}}, " -CS", {"Archive will be encripted with Serpent"}},
        {"aes names the cipher its own way", {{0, true}}, " -CA", {"Archive will be encripted with AES/Rijdael"}},
        {"twofish", {{5, true}}, " -CT", {"Archive will be encripted with Twofish"}},
        {"basic then advanced",
         {{0, false}, {2, false}},
         " -M1 -M3",
         {"Compressionrate is set to Basic", "Compressionrate is set to Advanced"}},
        {"same cipher twice",
         {{3, true}, {3, true}},
         " -CD -CD",
         {"Archive will be encripted with Triple-DES", "Archive will be encripted with Triple-DES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        auto* opts = options(start());
        ASSERT_NE(opts, nullptr);
        for (const auto& [index, cipher] : c.steps) {
            if (index >= 0)
                Click(cipher ? static_cast<QWidget*>(opts->optCrypt[index]) : opts->optComp[index]);
            Click(cipher ? opts->cmdCrypt : opts->cmdComp);
        }
        EXPECT_EQ(context_->strings.strOptions, c.options);
        EXPECT_EQ(messages_, c.messages);
        opts->close();
        settle();
    }
}

TEST_F(CreateWizard, VolumeSize) {
    auto* opts = options(start());
    ASSERT_NE(opts, nullptr);
    // Applying an empty size still appends " -U" and names an empty size in the message.
    Click(opts->cmdMV);
    EXPECT_EQ(context_->strings.strOptions, " -U");
    EXPECT_EQ(messages_, QStringList{"Mulivolumesize of  KB is selected!"});

    QTest::keyClicks(opts->txtMV, "14a2-0 x");
    // Letters, '-' and blanks are dropped as they are typed, leaving "1420".
    EXPECT_EQ(opts->txtMV->text(), "1420") << "only digits can be typed";
    // Return in txtMV applies like cmdMV, appending to the earlier " -U" rather than replacing it.
    QTest::keyClick(opts->txtMV, Qt::Key_Return);
    EXPECT_EQ(context_->strings.strOptions, " -U -U1420");
}

TEST_F(CreateWizard, OptionsOutliveTheTargetStepAndKeepAppending) {
    auto* target = start();
    auto* opts = options(target);
    ASSERT_NE(opts, nullptr);
    apply(opts->optComp[0], opts->cmdComp);
    auto* source = next(target, "", "t");
    ASSERT_NE(source, nullptr);
    // The options dialog is still the same open window after the target step closed.
    ASSERT_EQ(context_->forms.find<create::frmOptionen>(), opts);
    EXPECT_TRUE(opts->isVisible());
    apply(opts->optCrypt[2], opts->cmdCrypt);
    Click(source->cmdRun);
    // Switches applied before and after Next both reach the command: " -M1 -CC"; with no source
    // chosen, the sources part is a single space after the target.
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  -M1 -CC "%1" )").arg(path("t"))));

    // The options' Back closes the dialog and shows a target step although the source step is
    // open.
    Click(opts->cmdBack);
    settle();
    EXPECT_EQ(context_->forms.find<create::frmOptionen>(), nullptr);
    ASSERT_NE(context_->forms.find<create::frmZiel>(), nullptr) << "Back shows the target step";
    EXPECT_TRUE(context_->forms.find<create::frmZiel>()->isVisible());
}

TEST_F(CreateWizard, FailedWriteKeepsTheDialogAndStartsNothing) {
    // A folder named run.bat makes writing the script fail.
    QDir().mkdir(path("run.bat"));
    auto* source = next(start(), "", "t");
    ASSERT_NE(source, nullptr);
    Click(source->optUV);
    Click(source->cmdRun);
    settle();
    EXPECT_TRUE(launcher_.scripts.empty());
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith("Could not write run.bat in " + root_)) << messages_[0].toStdString();
    // After the failed write the source step stays open, and the -R from optUV is not added to
    // strOptions.
    EXPECT_EQ(context_->forms.find<create::frmQuell>(), source);
    EXPECT_EQ(context_->strings.strOptions, "") << "a failed run adds no switch";
}

TEST_F(CreateWizard, UncarriableFileNameIsNamedAndNothingStarts) {
    const QString name = UncarriableName("bad", "name.txt");
    makeFiles({"Odd/" + name});
    auto* source = next(start(), "", "t");
    ASSERT_NE(source, nullptr);
    Click(source->optD);
    OpenFolder(source->dirQuell, "Odd");
    SelectFiles(source->FileQ, {name});
    Click(source->cmdRun);
    // Nothing is written or launched, and the single message names the file's full path.
    EXPECT_TRUE(launcher_.scripts.empty());
    EXPECT_FALSE(QFile::exists(path("run.bat")));
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(path("Odd/" + name))) << messages_[0].toStdString();
}

#ifndef Q_OS_WIN
TEST_F(CreateWizard, NameThatIsNotTextIsNamedEscapedAndNothingStarts) {
    makeFiles({"Odd/"});
    // Both names decode to "a\uFFFD.txt"; only the second is valid UTF-8.
    for (const char* name : {"/a\xff.txt", "/a\xef\xbf\xbd.txt"}) {
        // The name is built from raw bytes with fopen, so the invalid byte reaches the file system
        // as it is.
        FILE* raw = std::fopen((QFile::encodeName(path("Odd")) + name).constData(), "w");
        ASSERT_NE(raw, nullptr);
        std::fclose(raw);
    }
    auto* source = next(start(), "", "t");
    ASSERT_NE(source, nullptr);
    Click(source->optD);
    OpenFolder(source->dirQuell, "Odd");
    // Finds the row whose shown text matches and clicks its centre; a missing row fails the test.
    const auto click = [&](const QString& shown) {
        for (int row = 0; row < source->FileQ->count(); ++row) {
            const QModelIndex index = source->FileQ->model()->index(row, 0);
            if (index.data().toString() == shown) {
                QTest::mouseClick(source->FileQ->viewport(), Qt::LeftButton, {},
                                  source->FileQ->visualRect(index).center());
                return;
            }
        }
        FAIL() << "no row " << shown.toStdString();
    };

    // The invalid byte is shown escaped in the list.
    click(QStringLiteral("a\\xFF.txt"));
    Click(source->cmdRun);
    EXPECT_TRUE(launcher_.scripts.empty());
    EXPECT_FALSE(QFile::exists(path("run.bat")));
    // Refused before anything is written: no run.bat, no job, one message naming the escaped name.
    EXPECT_EQ(messages_, QStringList{"The name a\\xFF.txt is not valid text, so it cannot be used. Please rename it."});

    // Its look-alike, whose name is valid, goes through as itself.
    click(QString::fromUtf8("a\xef\xbf\xbd.txt"));
    Click(source->cmdRun);
    ASSERT_EQ(launcher_.scripts.size(), 1u);
    // The valid name's bytes go into the script unchanged, inside the closing quote.
    EXPECT_NE(launcher_.scripts[0].find("/Odd/a\xef\xbf\xbd.txt\""), std::string::npos) << launcher_.scripts[0];
}
#endif

} // namespace
