// The program as the desktop hands it files: on its command line (as a file
// manager starts it) and dropped on the main window.

#include "tests/gui_support/gui_support.h"

#include "app/command_line.h"
#include "app/one_click.h"
#include "app/wiring.h"
#include "chooser/folder_list.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/extract_to.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"
#include "ui/main_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QUrl>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace arkvel;
using namespace arkvel::testing;

namespace {

// Files include two archives in Arch and one file in Other, so sources can be refused for lying in
// different folders.
class Desktop : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        makeFiles({"Backup/", "Pics/a.jpg", "Pics/b.jpg", "Pics/c.txt", "Pics/sub/d.jpg", "Arch/photos.qzm",
                   "Arch/zzz.qzm", "Other/x.txt"});
    }
    // As the program is started each time: from the test's folder.
    void open(const QStringList& arguments) {
        // Relative arguments such as "Arch/photos.qzm" resolve against root_ because the current
        // folder is set first.
        QDir::setCurrent(root_);
        const app::CommandLine line = app::ParseCommandLine(QStringList{"arkvel"} + arguments);
        // A command line that would end the program fails the test and prints the text it would
        // have shown.
        ASSERT_FALSE(line.exitStatus) << line.text.toStdString();
        app::OpenFromCommandLine(*context_, line);
    }
    // The target step as the user goes on from it: a name, "Next >".
    create::frmQuell* nextFromTarget() {
        // Uses EXPECT rather than ASSERT so it can still return null to the caller.
        auto* target = context_->forms.find<create::frmZiel>();
        EXPECT_NE(target, nullptr);
        if (!target)
            return nullptr;
        EXPECT_TRUE(target->isVisible());
        QTest::keyClicks(target->txtDateiname, "t");
        Click(target->cmdWeiter);
        settle();
        return context_->forms.find<create::frmQuell>();
    }
    // The target step starts in the sources' folder, the name typed is "t".
    QString createLine(const QString& targetFolder, const QString& sources) const {
        // targetFolder is "" or ends in a separator: "" gives path("t"), and "Pics/" gives
        // path("Pics/t"). Sources are placed verbatim after one space, so file lists bring their
        // own leading space.
        return QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  "%1" %2)").arg(path(targetFolder + "t"), sources);
    }
};

TEST_F(Desktop, AnArchiveOpensTheExtractWizardAtIt) {
    // Relative to the current folder, as a shell passes it.
    open({"Arch/photos.qzm"});
    auto* chooser = context_->forms.find<extract::frmOpen>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    // Both the folder tree and the file list start in the archive's folder.
    EXPECT_EQ(chooser->dirAOpen->path(), path("Arch"));
    EXPECT_EQ(chooser->FileX->path(), path("Arch"));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !chooser->FileX->isReading(); }));
    // The archive given is preselected once the list has been read.
    EXPECT_EQ(chooser->FileX->selectedName(), "photos.qzm");
    Click(chooser->cmdWeiter);
    auto* destination = context_->forms.find<extract::frmXtra>();
    ASSERT_NE(destination, nullptr);
    Click(destination->optaV);
    Click(destination->cmdEntp);
    // With only optaV chosen, the command is X and the archive with no switch.
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe X "%1")").arg(path("Arch/photos.qzm"))));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
}

// The one-click actions a file manager's menu offers: no window, one
// script for all the archives, run.bat beside them, and the program told it
// may end once the console has the script.
class OneClick : public Desktop {
protected:
    // Runs the command line as the program does without its main window;
    // whether it said the program may end.
    bool run(const QStringList& arguments) {
        // The line must be one that runs without a window; the callback marks that the program may
        // end, and the result is whether it fired before the wait gave up.
        const app::CommandLine line = app::ParseCommandLine(QStringList{"arkvel"} + arguments);
        EXPECT_FALSE(line.exitStatus) << line.text.toStdString();
        EXPECT_TRUE(app::RunsWithoutWindow(line));
        bool done = false;
        app::RunWithoutWindow(*context_, line, [&done] { done = true; });
        return ProcessEventsUntil([&] { return done; });
    }
    // Several lines run in turn before the one PAUSE, the archiver named
    // as script() names it on this platform.
    static std::string scriptOf(const QStringList& lines) { return script(lines.join(QStringLiteral("\r\n"))); }
    // The session's runtime folder, where a script goes that the files'
    // folder cannot take.
    void SetUp() override {
        Desktop::SetUp();
        // The old value is kept, a null QByteArray meaning it was unset, so TearDown can restore
        // or unset it.
        oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString(runtime_.path().string())));
    }
    void TearDown() override {
        // Removes the last script before the environment is put back.
        context_->runScript.DeleteRunBat();
        if (oldRuntime_.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldRuntime_);
        Desktop::TearDown();
    }
    TempFolder runtime_{"arkvel-runtime"};
    QByteArray oldRuntime_;
};

TEST_F(OneClick, EachActionRunsItsLineBesideTheArchives) {
    const QString archiver = QStringLiteral("/opt/arkvel/qzm0969.exe");
    struct Case {
        QStringList arguments;
        QStringList lines;
        std::string title;
    };
    // --extract-here extracts into the archive's folder ("-tArch"), --extract-to-folder into a
    // folder named after the archive ("-tArch/photos"). Several archives give one line each, one
    // job, and a title joining their names with ", ".
    const std::vector<Case> cases{
        {{"--extract-here", path("Arch/photos.qzm")},
         {archiver + QStringLiteral(R"( X -pn "%1" "-t%2")").arg(path("Arch/photos.qzm"), path("Arch"))},
         "Extract photos.qzm"},
        {{"--extract-to-folder", path("Arch/photos.qzm")},
         {archiver + QStringLiteral(R"( X -pn "%1" "-t%2")").arg(path("Arch/photos.qzm"), path("Arch/photos"))},
         "Extract photos.qzm"},
        {{"--list", path("Arch/zzz.qzm")},
         {archiver + QStringLiteral(R"( L "%1")").arg(path("Arch/zzz.qzm"))},
         "List zzz.qzm"},
        {{"--test", path("Arch/photos.qzm")},
         {archiver + QStringLiteral(R"( T "%1")").arg(path("Arch/photos.qzm"))},
         "Test photos.qzm"},
        // Several archives: one console runs them in turn.
        {{"--extract-to-folder", path("Arch/photos.qzm"), path("Arch/zzz.qzm")},
         {archiver + QStringLiteral(R"( X -pn "%1" "-t%2")").arg(path("Arch/photos.qzm"), path("Arch/photos")),
          archiver + QStringLiteral(R"( X -pn "%1" "-t%2")").arg(path("Arch/zzz.qzm"), path("Arch/zzz"))},
         "Extract photos.qzm, zzz.qzm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Started from elsewhere, as a file manager starts it from the home folder.
        const ScopedCurrentFolder elsewhere(temp_ / "Backup");
        launcher_.jobs.clear();
        ASSERT_TRUE(run(c.arguments));
        EXPECT_EQ(QDir::toNativeSeparators(QDir::currentPath()), path("Arch"));
        EXPECT_EQ(runBat(), scriptOf(c.lines));
        ASSERT_EQ(launcher_.jobs.size(), 1u);
        EXPECT_EQ(launcher_.jobs[0].title, "Arkvel Archiver \xE2\x80\x93 " + c.title);
        EXPECT_FALSE(QFile::exists(path("Backup/run.bat")));
        // Removed so the next case reads its own script.
        context_->runScript.DeleteRunBat();
    }
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
    EXPECT_EQ(context_->forms.find<extract::frmOpen>(), nullptr);
    EXPECT_EQ(context_->forms.find<extract::frmLOpen>(), nullptr);
}

TEST_F(OneClick, WhatIsNoArchiveIsRefusedByNameAndNothingRuns) {
    // Refusals still let the program end, so run() returns true, but no job starts: in the --test
    // case the valid photos.qzm does not run either, because Pics/a.jpg beside it is refused.
    for (const QStringList& arguments :
         {QStringList{"--list", "Pics"}, QStringList{"--test", "Arch/photos.qzm", "Pics/a.jpg"},
          QStringList{"--extract-here", "nowhere.qzm"}})
        EXPECT_TRUE(run(arguments));
    EXPECT_EQ(messages_,
              (QStringList{path("Pics") + " is no archive (*.qzm).", path("Pics/a.jpg") + " is no archive (*.qzm).",
                           path("nowhere.qzm") + " does not exist."}));
    EXPECT_TRUE(launcher_.jobs.empty());
}

#ifndef Q_OS_WIN
// A folder that cannot take run.bat: read-only, or another user's (the
// tests may run as root, who writes anywhere: the folder then belongs to
// nobody).
TEST_F(OneClick, AFolderThatCannotTakeTheScriptListsFromTheUsersOwnAndRefusesExtracts) {
    makeFiles({"Locked/a.qzm"});
    const QByteArray locked = QFile::encodeName(path("Locked"));
    // Read and execute only, so run.bat cannot be written into Locked.
    ASSERT_EQ(::chmod(locked.constData(), 0555), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(locked.constData(), 65534, 65534), 0);
    }

    // Listing works anyway: the script goes into the runtime folder, which becomes the current
    // folder, and the job's heading says where run.bat is kept and that Locked is read-only.
    ASSERT_TRUE(run({"--list", "Locked/a.qzm"}));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
    const QString own =
        QDir::toNativeSeparators(QDir(QString::fromStdString(runtime_.path().string())).canonicalPath());
    EXPECT_EQ(QDir::toNativeSeparators(QDir::current().canonicalPath()), own);
    EXPECT_EQ(runBat(), scriptOf({QStringLiteral(R"(/opt/arkvel/qzm0969.exe L "%1")").arg(path("Locked/a.qzm"))}));
    EXPECT_FALSE(QFile::exists(path("Locked/run.bat")));
    ASSERT_EQ(launcher_.jobs.size(), 1u);
    EXPECT_NE(launcher_.jobs[0].heading.find("run.bat is kept in " +
                                             QDir::toNativeSeparators(QDir::currentPath()).toStdString()),
              std::string::npos)
        << launcher_.jobs[0].heading;
    EXPECT_NE(launcher_.jobs[0].heading.find(path("Locked").toStdString() + " is read-only"), std::string::npos);
    context_->runScript.DeleteRunBat();

    // Extracting into Locked is refused with one message naming the folder, even when another
    // archive is given too.
    for (const char* option : {"--extract-here", "--extract-to-folder"}) {
        messages_.clear();
        ASSERT_TRUE(run({option, path("Arch/photos.qzm"), path("Locked/a.qzm")}));
        ASSERT_EQ(messages_.size(), 1) << option;
        EXPECT_TRUE(messages_[0].startsWith("Nothing is extracted into the folder " + path("Locked") + ":"))
            << messages_[0].toStdString();
    }
    // Still the single job from the listing: neither extract started one.
    EXPECT_EQ(launcher_.jobs.size(), 1u);
    // Gives the folder back its write permission once the test is done with it.
    ASSERT_EQ(::chmod(locked.constData(), 0755), 0);
}
#endif

TEST_F(Desktop, CompressOpensTheCreateWizardBesideTheSources) {
    struct Case {
        QStringList arguments;
        QString targetFolder;
        QString name;
        QString sources;
    };
    // The target folder is the sources' folder and the name is the first argument's base name, so
    // "b" although the command lists a.jpg before b.jpg. A folder puts the target beside it, at
    // root_ with the name Pics.
    const std::vector<Case> cases{
        {{"--compress", path("Pics/b.jpg"), path("Pics/a.jpg")},
         path("Pics"),
         "b",
         QStringLiteral(R"( "%1" "%2")").arg(path("Pics/a.jpg"), path("Pics/b.jpg"))},
        {{"--compress", path("Pics")}, root_, "Pics", '"' + path("Pics") + '"'},
        // An archive is compressed like any file, not extracted.
        {{"--compress", path("Arch/photos.qzm")},
         path("Arch"),
         "photos",
         QStringLiteral(R"( "%1")").arg(path("Arch/photos.qzm"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ScopedCurrentFolder elsewhere(temp_ / "Backup");
        const app::CommandLine line = app::ParseCommandLine(QStringList{"arkvel"} + c.arguments);
        // --compress opens a window, so it must not run windowless.
        ASSERT_FALSE(app::RunsWithoutWindow(line));
        app::OpenFromCommandLine(*context_, line);
        auto* target = context_->forms.find<create::frmZiel>();
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isVisible());
        EXPECT_EQ(target->dirZiel->path(), c.targetFolder);
        EXPECT_EQ(target->txtDateiname->text(), c.name);
        Click(target->cmdWeiter);
        settle();
        auto* source = context_->forms.find<create::frmQuell>();
        ASSERT_NE(source, nullptr);
        // Waits for the list, so the preset selection is in place before the run.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !source->FileQ->isReading(); }));
        Click(source->cmdRun);
        const QString targetPath = c.targetFolder + QDir::separator() + c.name;
        EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  "%1" %2)").arg(targetPath, c.sources)));
        settle();
    }
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
}

TEST_F(Desktop, SourcesPresetTheSourceStep) {
    struct Case {
        const char* name;
        QStringList arguments;
        bool folderMode;
        QStringList selected;
        QString sources;
        QString targetFolder; // where the target step starts, the run script lies
    };
    // A folder source leaves the target at root_, files put it in their own folder ("Pics/"); a
    // trailing separator on an absolute folder path is dropped.
    const std::vector<Case> cases{
        {"one folder", {"Pics"}, true, {}, '"' + path("Pics") + '"', ""},
        {"one folder, absolute, with a trailing separator",
         {path("Pics") + QDir::separator()},
         true,
         {},
         '"' + path("Pics") + '"',
         ""},
        {"files of one folder, in the list's order",
         {"Pics/b.jpg", path("Pics/a.jpg")},
         false,
         {"a.jpg", "b.jpg"},
         QStringLiteral(R"( "%1" "%2")").arg(path("Pics/a.jpg"), path("Pics/b.jpg")),
         "Pics/"},
        {"one file", {"Pics/c.txt"}, false, {"c.txt"}, QStringLiteral(R"( "%1")").arg(path("Pics/c.txt")), "Pics/"},
        {"an archive among files is a file",
         {"Arch/photos.qzm", "Arch/zzz.qzm"},
         false,
         {"photos.qzm", "zzz.qzm"},
         QStringLiteral(R"( "%1" "%2")").arg(path("Arch/photos.qzm"), path("Arch/zzz.qzm")),
         "Arch/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.arguments);
        auto* source = nextFromTarget();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->optV->isChecked(), c.folderMode);
        EXPECT_EQ(source->optD->isChecked(), !c.folderMode);
        EXPECT_FALSE(source->optUV->isChecked());
        // The selection is made once the list has been read.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !source->FileQ->isReading(); }));
        // Selected names come in the list's order, not the order given.
        EXPECT_EQ(source->FileQ->selectedNames(), c.selected);
        Click(source->cmdRun);
        EXPECT_EQ(runBat(), script(createLine(c.targetFolder, c.sources)));
        settle();
    }
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
}

TEST_F(Desktop, ThePresetSurvivesBackButNotTheMainWindowsCreate) {
    open({"Pics/a.jpg"});
    auto* source = nextFromTarget();
    ASSERT_NE(source, nullptr);
    // Back and Next again must bring the preset back: optD checked and a.jpg selected.
    Click(source->cmdBack);
    settle();
    source = nextFromTarget();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->optD->isChecked());
    EXPECT_EQ(source->FileQ->selectedNames(), QStringList{"a.jpg"});
    context_->forms.close<create::frmQuell>();
    settle();

    // "Create Archive" in the main window starts as it always did.
    open({"Pics"});
    // cmdErstellen in the main window starts a wizard without the "Pics" preset that was just
    // opened.
    Click(Child<QPushButton>(window_.get(), "cmdErstellen"));
    source = nextFromTarget();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->optV->isChecked());
    EXPECT_FALSE(source->optD->isChecked());
    EXPECT_EQ(source->dirQuell->path(), root_);
}

TEST_F(Desktop, SourcesThatTheSourceStepCannotTakeAreRefusedByName) {
    makeFiles({UncarriableName("odd", ".txt")});
    const QString take = QStringLiteral("the source step takes one folder or files of one folder.");
    struct Case {
        QStringList arguments;
        QString message;
    };
    // Two folders, a folder with a file, files of two folders and a missing file are each refused
    // with one message; for the last row, that message must contain the odd file's path.
    const std::vector<Case> cases{
        {{"Pics", "Backup"}, path("Pics") + " and " + path("Backup") + " are two folders: " + take},
        {{"Pics/a.jpg", "Backup"}, path("Backup") + " is a folder and " + path("Pics/a.jpg") + " a file: " + take},
        {{"Pics/a.jpg", "Other/x.txt"},
         path("Pics/a.jpg") + " and " + path("Other/x.txt") + " lie in different folders: " + take},
        {{"Pics/a.jpg", "Pics/gone.jpg"}, path("Pics/gone.jpg") + " does not exist."},
        {{UncarriableName("odd", ".txt")}, path(UncarriableName("odd", ".txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        messages_.clear();
        open(c.arguments);
        ASSERT_EQ(messages_.size(), 1);
        EXPECT_TRUE(messages_[0].contains(c.message)) << messages_[0].toStdString();
        // A refused source opens neither wizard.
        EXPECT_EQ(context_->forms.find<create::frmZiel>(), nullptr);
        EXPECT_EQ(context_->forms.find<extract::frmOpen>(), nullptr);
    }
}

TEST_F(Desktop, CommandLineOptions) {
    struct Case {
        QStringList arguments;
        std::optional<int> status;
        const char* printed; // part of what is printed
        app::CommandLine::Action action;
        QStringList paths;
    };
    // A status of 0 or 2 means the program ends with that status; nullopt means it goes on with
    // the action and paths. Qt's own options such as -platform are refused as unknown when given
    // before "--"; after "--" every word, "--list" included, is a path.
    const std::vector<Case> cases{
        {{"--version"}, 0, "Arkvel Archiver 1.0.0", {}, {}},
        {{"-v"}, 0, "Arkvel Archiver 1.0.0", {}, {}},
        {{"--help"}, 0, "--list", {}, {}},
        {{"--bogus"}, 2, "'bogus'", {}, {}},
        {{"--help"}, 0, "--extract-to-folder", {}, {}},
        {{"--list"}, 2, "--list needs at least one path", {}, {}},
        {{"--compress"}, 2, "--compress needs at least one path", {}, {}},
        {{"--list", "--test", "a.qzm"}, 2, "--list, --test cannot be given together", {}, {}},
        {{"--extract-here", "--compress", "a.qzm"}, 2, "cannot be given together", {}, {}},
        {{"--test", "a.qzm", "b.qzm"}, std::nullopt, "", app::CommandLine::Action::Test, {"a.qzm", "b.qzm"}},
        {{"--extract-here", "a.qzm"}, std::nullopt, "", app::CommandLine::Action::ExtractHere, {"a.qzm"}},
        {{"--extract-to-folder", "a.qzm"}, std::nullopt, "", app::CommandLine::Action::ExtractToFolder, {"a.qzm"}},
        {{"--compress", "x", "y"}, std::nullopt, "", app::CommandLine::Action::Compress, {"x", "y"}},
        {{}, std::nullopt, "", app::CommandLine::Action::Open, {}},
        {{"--list", "a.qzm"}, std::nullopt, "", app::CommandLine::Action::List, {"a.qzm"}},
        // Names a shell glob may bring, Qt's own options among them, are the
        // program's: refused as unknown options, or paths after "--".
        {{"-platform", "offscreen", "x"}, 2, "'platform'", {}, {}},
        {{"-platformpluginpath", "-platformpluginpath.d"}, 2, "platformpluginpath, platformpluginpath.d", {}, {}},
        {{"-stylesheet=skin.qss"}, 2, "'stylesheet'", {}, {}},
        {{"-style", "fusion", "--test", "a b.qzm"}, 2, "'style'", {}, {}},
        {{"--", "-platform", "-platform.evil", "-platformpluginpath", "-stylesheet=skin.qss"},
         std::nullopt,
         "",
         app::CommandLine::Action::Open,
         {"-platform", "-platform.evil", "-platformpluginpath", "-stylesheet=skin.qss"}},
        {{"-platform", "offscreen", "--", "-y"}, 2, "'platform'", {}, {}},
        {{"-stylesheet=skin.qss"}, 2, "Unknown option 'stylesheet'.", {}, {}},
        {{"--", "-platform", "offscreen", "-platformpluginpath", "-stylesheet=skin.qss", "--list"},
         std::nullopt,
         "",
         app::CommandLine::Action::Open,
         {"-platform", "offscreen", "-platformpluginpath", "-stylesheet=skin.qss", "--list"}},
        {{"--test", "--", "-style"}, std::nullopt, "", app::CommandLine::Action::Test, {"-style"}},
        // A name's control characters are escaped, never sent to the terminal.
        {{"-\x1B]2;TITLE\x07"}, 2, "'\\x1B]2;TITLE\\x07'", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const app::CommandLine line = app::ParseCommandLine(QStringList{"arkvel"} + c.arguments);
        EXPECT_EQ(line.exitStatus, c.status);
        EXPECT_TRUE(line.text.contains(QLatin1String(c.printed))) << line.text.toStdString();
        // Every case checks that no escape character reaches the printed text.
        EXPECT_FALSE(line.text.contains(QChar(0x1B))) << line.text.toStdString();
        // Only a nonzero status sends the text to standard error; --version and --help print to
        // standard output.
        EXPECT_EQ(line.toStandardError, c.status.value_or(0) != 0);
        // Action and paths are checked only for lines that go on.
        if (!c.status) {
            EXPECT_EQ(line.action, c.action);
            EXPECT_EQ(line.paths, c.paths);
        }
    }
}

// Drops: the drag says what a drop will do, the drop does it.
class Drops : public Desktop {
protected:
    struct Verdict {
        bool accepted;
        Qt::DropAction action;
    };
    // Returns a new QMimeData that the caller owns; the tests hold it in a unique_ptr.
    static QMimeData* files(const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }
    // The drag entering and moving on until the files are looked up (on a
    // thread of their own): what the window then says of it.
    Verdict enter(const QMimeData* data) {
        QDragEnterEvent event(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &event);
        // Data without URLs is answered by the enter event alone.
        if (!data->hasUrls())
            return {event.isAccepted(), event.dropAction()};
        Verdict verdict{false, Qt::IgnoreAction};
        // Move events are resent until the drag is accepted or the tooltip shows something other
        // than the lookup text, which means a verdict has been reached.
        ProcessEventsUntil([&] {
            QDragMoveEvent move(QPoint(21, 21), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                                Qt::NoModifier);
            QApplication::sendEvent(window_.get(), &move);
            verdict = {move.isAccepted(), move.dropAction()};
            const QString tip = QToolTip::text();
            return verdict.accepted || (!tip.isEmpty() && tip != QLatin1String("Looking the files up..."));
        });
        return verdict;
    }
    // The drop, carried out once the event loop runs.
    void drop(const QMimeData* data) {
        QDropEvent event(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &event);
        // For files, waits until a message appears or the target step or the open-archive step is
        // visible.
        if (data->hasUrls())
            ProcessEventsUntil([&] {
                const auto shown = [](const QWidget* form) { return form && form->isVisible(); };
                return !messages_.isEmpty() || shown(context_->forms.find<create::frmZiel>()) ||
                       shown(context_->forms.find<extract::frmOpen>());
            });
    }
    QPushButton* button(const char* name) { return Child<QPushButton>(window_.get(), name); }
};

TEST_F(Drops, AnArchiveIsExtracted) {
    std::unique_ptr<QMimeData> data(files({path("Arch/zzz.qzm")}));
    const Verdict verdict = enter(data.get());
    EXPECT_TRUE(verdict.accepted);
    // An archive is linked, and the extract button is shown pressed while dragging and released
    // after the drop.
    EXPECT_EQ(verdict.action, Qt::LinkAction);
    EXPECT_TRUE(button("cmdEntpacken")->isDown());
    EXPECT_FALSE(button("cmdErstellen")->isDown());
    drop(data.get());
    EXPECT_FALSE(button("cmdEntpacken")->isDown());
    auto* chooser = context_->forms.find<extract::frmOpen>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(ProcessEventsUntil([&] { return !chooser->FileX->isReading(); }));
    EXPECT_EQ(chooser->FileX->selectedName(), "zzz.qzm");
    Click(chooser->cmdWeiter);
    auto* destination = context_->forms.find<extract::frmXtra>();
    ASSERT_NE(destination, nullptr);
    // optPath adds " -pn" to the X command, which the command line start without it did not.
    Click(destination->optPath);
    Click(destination->optaV);
    Click(destination->cmdEntp);
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe X -pn "%1")").arg(path("Arch/zzz.qzm"))));
}

TEST_F(Drops, FilesAndFoldersAreArchived) {
    struct Case {
        const char* name;
        QStringList dropped;
        QString sources;
    };
    const std::vector<Case> cases{
        {"a folder", {path("Pics/sub")}, '"' + path("Pics/sub") + '"'},
        {"files",
         {path("Pics/c.txt"), path("Pics/a.jpg")},
         QStringLiteral(R"( "%1" "%2")").arg(path("Pics/a.jpg"), path("Pics/c.txt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QMimeData> data(files(c.dropped));
        const Verdict verdict = enter(data.get());
        EXPECT_TRUE(verdict.accepted);
        // Files and folders are copied, and the create button is shown pressed.
        EXPECT_EQ(verdict.action, Qt::CopyAction);
        EXPECT_TRUE(button("cmdErstellen")->isDown());
        EXPECT_FALSE(button("cmdEntpacken")->isDown());
        drop(data.get());
        auto* source = nextFromTarget();
        ASSERT_NE(source, nullptr);
        Click(source->cmdRun);
        // The target starts at root_, so the command's target is path("t"); the files come in list
        // order, a.jpg before c.txt.
        EXPECT_EQ(runBat(), script(createLine("", c.sources)));
        settle();
    }
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
}

TEST_F(Drops, WhatCannotBeTakenShowsTheNoDropCursorAndSaysWhy) {
    // Refused while dragging: the no-drop cursor, and the hint beside it says why.
    std::unique_ptr<QMimeData> twoFolders(files({path("Pics"), path("Backup")}));
    const Verdict verdict = enter(twoFolders.get());
    EXPECT_FALSE(verdict.accepted);
    EXPECT_FALSE(button("cmdErstellen")->isDown());
    // The tooltip gives the reason while no message box is shown and no wizard opens.
    EXPECT_TRUE(QToolTip::text().contains("are two folders")) << QToolTip::text().toStdString();
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_EQ(context_->forms.find<create::frmZiel>(), nullptr);

    // Not local files: not taken, and nothing to say.
    auto web = std::make_unique<QMimeData>();
    // A remote URL is not a local file and is not accepted.
    web->setUrls({QUrl(QStringLiteral("https://example.org/a.qzm"))});
    EXPECT_FALSE(enter(web.get()).accepted);
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("Pics"));
    EXPECT_FALSE(enter(text.get()).accepted);
    // Dropping plain text does nothing: no message and no target step.
    drop(text.get());
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_EQ(context_->forms.find<create::frmZiel>(), nullptr);
}

} // namespace
