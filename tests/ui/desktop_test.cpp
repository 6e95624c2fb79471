// The program as the desktop hands it files: on its command line (as a file
// manager starts it) and dropped on the main window.

#include "tests/gui_support/gui_support.h"

#include "app/command_line.h"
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

using namespace arkvel;
using namespace arkvel::testing;

namespace {

class Desktop : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        makeFiles({"Backup/", "Pics/a.jpg", "Pics/b.jpg", "Pics/c.txt", "Pics/sub/d.jpg", "Arch/photos.qzm",
                   "Arch/zzz.qzm", "Other/x.txt"});
    }
    void open(const QStringList& arguments) {
        const app::CommandLine line = app::ParseCommandLine(QStringList{"arkvel"} + arguments);
        ASSERT_FALSE(line.exitStatus) << line.text.toStdString();
        app::OpenFromCommandLine(*context_, line);
    }
    // The target step as the user goes on from it: a name, "Next >".
    create::frmQuell* nextFromTarget() {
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
    QString createLine(const QString& sources) const {
        return QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  "%1" %2)").arg(path("t"), sources);
    }
};

TEST_F(Desktop, AnArchiveOpensTheExtractWizardAtIt) {
    // Relative to the current folder, as a shell passes it.
    open({"Arch/photos.qzm"});
    auto* chooser = context_->forms.find<extract::frmOpen>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->dirAOpen->path(), path("Arch"));
    EXPECT_EQ(chooser->FileX->path(), path("Arch"));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !chooser->FileX->isReading(); }));
    EXPECT_EQ(chooser->FileX->selectedName(), "photos.qzm");
    Click(chooser->cmdWeiter);
    auto* destination = context_->forms.find<extract::frmXtra>();
    ASSERT_NE(destination, nullptr);
    Click(destination->optaV);
    Click(destination->cmdEntp);
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe X "%1")").arg(path("Arch/photos.qzm"))));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
}

TEST_F(Desktop, ListAndTestTakeOneArchive) {
    open({"--list", path("Arch/zzz.qzm")});
    auto* list = context_->forms.find<extract::frmLOpen>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->dirALOpen->path(), path("Arch"));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !list->FileL->isReading(); }));
    EXPECT_EQ(list->FileL->selectedName(), "zzz.qzm");
    Click(list->cmdList);
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe L "%1")").arg(path("Arch/zzz.qzm"))));

    // The test runs at once, in a console like every action.
    open({"--test", "Arch/photos.qzm"});
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe T "%1")").arg(path("Arch/photos.qzm"))));
    ASSERT_EQ(launcher_.jobs.size(), 2u);
    EXPECT_EQ(launcher_.jobs[1].title, "Arkvel Archiver \xE2\x80\x93 Test photos.qzm");
    EXPECT_EQ(launcher_.jobs[1].heading, "Test " + path("Arch/photos.qzm").toStdString());
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();

    // Anything but one archive is refused by name, and nothing starts.
    open({"--list", "Pics"});
    open({"--test", "Pics/a.jpg"});
    open({"--test", "nowhere.qzm"});
    EXPECT_EQ(messages_,
              (QStringList{path("Pics") + " is no archive (*.qzm).", path("Pics/a.jpg") + " is no archive (*.qzm).",
                           path("nowhere.qzm") + " does not exist."}));
    EXPECT_EQ(launcher_.jobs.size(), 2u);
}

TEST_F(Desktop, SourcesPresetTheSourceStep) {
    struct Case {
        const char* name;
        QStringList arguments;
        bool folderMode;
        QStringList selected;
        QString sources;
    };
    const std::vector<Case> cases{
        {"one folder", {"Pics"}, true, {}, '"' + path("Pics") + '"'},
        {"one folder, absolute, with a trailing separator",
         {path("Pics") + QDir::separator()},
         true,
         {},
         '"' + path("Pics") + '"'},
        {"files of one folder, in the list's order",
         {"Pics/b.jpg", path("Pics/a.jpg")},
         false,
         {"a.jpg", "b.jpg"},
         QStringLiteral(R"( "%1" "%2")").arg(path("Pics/a.jpg"), path("Pics/b.jpg"))},
        {"one file", {"Pics/c.txt"}, false, {"c.txt"}, QStringLiteral(R"( "%1")").arg(path("Pics/c.txt"))},
        {"an archive among files is a file",
         {"Arch/photos.qzm", "Arch/zzz.qzm"},
         false,
         {"photos.qzm", "zzz.qzm"},
         QStringLiteral(R"( "%1" "%2")").arg(path("Arch/photos.qzm"), path("Arch/zzz.qzm"))},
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
        EXPECT_EQ(source->FileQ->selectedNames(), c.selected);
        Click(source->cmdRun);
        EXPECT_EQ(runBat(), script(createLine(c.sources)));
        settle();
    }
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('|').toStdString();
}

TEST_F(Desktop, ThePresetSurvivesBackButNotTheMainWindowsCreate) {
    open({"Pics/a.jpg"});
    auto* source = nextFromTarget();
    ASSERT_NE(source, nullptr);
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
    const std::vector<Case> cases{
        {{"--version"}, 0, "Arkvel Archiver 1.0.0", {}, {}},
        {{"-v"}, 0, "Arkvel Archiver 1.0.0", {}, {}},
        {{"--help"}, 0, "--list", {}, {}},
        {{"--bogus"}, 2, "'bogus'", {}, {}},
        {{"--list"}, 2, "--list takes one archive", {}, {}},
        {{"--test", "a.qzm", "b.qzm"}, 2, "--test takes one archive", {}, {}},
        {{"--list", "--test", "a.qzm"}, 2, "cannot be given together", {}, {}},
        {{}, std::nullopt, "", app::CommandLine::Action::Open, {}},
        {{"--list", "a.qzm"}, std::nullopt, "", app::CommandLine::Action::List, {"a.qzm"}},
        // Names that read like Qt's own options are no options: refused by
        // name, and after "--" paths like any other.
        {{"-platform", "offscreen", "x"}, 2, "Unknown option 'platform'.", {}, {}},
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
        EXPECT_FALSE(line.text.contains(QChar(0x1B))) << line.text.toStdString();
        EXPECT_EQ(line.toStandardError, c.status.value_or(0) != 0);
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
        if (!data->hasUrls())
            return {event.isAccepted(), event.dropAction()};
        Verdict verdict{false, Qt::IgnoreAction};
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
        EXPECT_EQ(verdict.action, Qt::CopyAction);
        EXPECT_TRUE(button("cmdErstellen")->isDown());
        EXPECT_FALSE(button("cmdEntpacken")->isDown());
        drop(data.get());
        auto* source = nextFromTarget();
        ASSERT_NE(source, nullptr);
        Click(source->cmdRun);
        EXPECT_EQ(runBat(), script(createLine(c.sources)));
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
    EXPECT_TRUE(QToolTip::text().contains("are two folders")) << QToolTip::text().toStdString();
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_EQ(context_->forms.find<create::frmZiel>(), nullptr);

    // Not local files: not taken, and nothing to say.
    auto web = std::make_unique<QMimeData>();
    web->setUrls({QUrl(QStringLiteral("https://example.org/a.qzm"))});
    EXPECT_FALSE(enter(web.get()).accepted);
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("Pics"));
    EXPECT_FALSE(enter(text.get()).accepted);
    drop(text.get());
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_EQ(context_->forms.find<create::frmZiel>(), nullptr);
}

} // namespace
