// The program the whole way on a real desktop: the dialogs on an X display,
// the run script started in a real terminal emulator, the console layer
// running it, and a recorder in the application folder that
// writes what it received.

#include "app/wiring.h"
#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/extract_to.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"
#include "tests/gui_support/gui_support.h"
#include "tests/support/test_support.h"
#include "ui/main_window.h"
#include "tests/support/built_programs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

using namespace arkvel;
using namespace arkvel::testing;
namespace fs = std::filesystem;

namespace {

// How long a terminal, the console and the archiver may take together.
constexpr std::chrono::seconds kBound{60};

// The program on the virtual display, its application folder holding the
// console layer and the given archiver, xterm the only terminal on the
// search path, and the current folder a work folder with the given files.
class Program : public ::testing::Test {
protected:
    void start(const std::string& archiver, const std::vector<std::string>& files) {
        const auto xterm = FindOnPath("xterm");
        ASSERT_TRUE(xterm.has_value()) << "xterm is needed";
        CopyProgram(kBuiltConsole, app_ / "arkvel-console");
        CopyProgram(archiver, app_ / "qzm0969.exe");
        fs::create_symlink(*xterm, terminals_ / "xterm");
        path_.emplace("PATH", terminals_.path().string());
        for (const std::string& file : files) {
            fs::create_directories((work_ / file).parent_path());
            WriteFile(work_ / file, "contents of " + file);
        }
        fs::create_directories(work_ / "out");
        inWork_.emplace(work_.path());

        launcher_ = MakePlatformLauncher(app_.path().string());
        context_ = std::make_unique<ui::AppContext>(
            *launcher_, app_.path().string(), [this](const QString& text) { messages_ << text; }, '/');
        window_ = std::make_unique<ui::frmHaupt>(*context_);
        app::ConnectActions(*window_, *context_);
        window_->show();
    }
    void TearDown() override {
        window_.reset();
        context_.reset();
    }

    // Create Archive through the dialogs: the name typed in the work folder,
    // the named files of one folder as sources.
    void createFromFiles(const QString& name, const QString& folder, const QStringList& files) {
        Click(Child<QPushButton>(window_.get(), "cmdErstellen"));
        auto* target = context_->forms.find<create::frmZiel>();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target->txtDateiname, name);
        Click(target->cmdWeiter);
        auto* source = context_->forms.find<create::frmQuell>();
        ASSERT_NE(source, nullptr);
        Click(source->optD);
        OpenFolder(source->dirQuell, folder);
        SelectFiles(source->FileQ, files);
        Click(source->cmdRun);
    }

    // Extract Archive through the dialogs, keeping stored folders, into the
    // work folder's "out"; the archive lies in the named subfolder of the
    // work folder, or in the work folder itself when the name is empty.
    void extractInto(const QString& folder, const QString& archive) {
        Click(Child<QPushButton>(window_.get(), "cmdEntpacken"));
        auto* open = context_->forms.find<extract::frmOpen>();
        ASSERT_NE(open, nullptr);
        if (!folder.isEmpty())
            OpenFolder(open->dirAOpen, folder);
        SelectFiles(open->FileX, {archive});
        Click(open->cmdWeiter);
        auto* xtra = context_->forms.find<extract::frmXtra>();
        ASSERT_NE(xtra, nullptr);
        OpenFolder(xtra->dirEntp, "out");
        Click(xtra->optPath);
        Click(xtra->cmdEntp);
    }

    // A blank in the application folder makes the archiver's path quoted.
    TempFolder app_{"arkvel app"};
    TempFolder work_{"arkvel-work"};
    TempFolder terminals_{"arkvel-terminals"};
    std::optional<ScopedEnv> path_;
    ScopedEnv terminal_{"TERMINAL", std::nullopt};
    ScopedEnv desktop_{"XDG_CURRENT_DESKTOP", std::nullopt};
    std::optional<ScopedCurrentFolder> inWork_;
    std::unique_ptr<Launcher> launcher_;
    QStringList messages_;
    std::unique_ptr<ui::AppContext> context_;
    std::unique_ptr<ui::frmHaupt> window_;
};

TEST_F(Program, CreateExtractAndListReachTheArchiverThroughARealTerminal) {
    start(kBuiltRecorder, {"Pics/a.jpg", "Pics/b.jpg", "Pics/c.txt", "arch/photos.qzm", "arch/notes.txt"});
    ASSERT_FALSE(HasFatalFailure());
    const fs::path record = app_ / "qzm0969.record";
    const auto recorded = [&](std::size_t count) {
        return ProcessEventsUntil(
            [&] { return ReadRecord(record).size() >= count && ReadFile(record).ends_with("\n"); }, kBound);
    };

    Click(Child<QPushButton>(window_.get(), "cmdErstellen"));
    auto* target = context_->forms.find<create::frmZiel>();
    ASSERT_NE(target, nullptr);
    Click(target->cmdOpt);
    auto* options = context_->forms.find<create::frmOptionen>();
    Click(options->optCrypt[1]);
    Click(options->cmdCrypt);
    QTest::keyClicks(target->txtDateiname, "photos");
    Click(target->cmdWeiter);
    auto* source = context_->forms.find<create::frmQuell>();
    ASSERT_NE(source, nullptr);
    Click(source->optD);
    OpenFolder(source->dirQuell, "Pics");
    SelectFiles(source->FileQ, {"a.jpg", "b.jpg"});
    Click(source->optUV);
    Click(source->cmdRun);
    ASSERT_TRUE(recorded(1)) << "the create command did not reach the archiver";

    extractInto("arch", "photos.qzm");
    ASSERT_TRUE(recorded(2)) << "the extract command did not reach the archiver";

    Click(Child<QPushButton>(window_.get(), "cmdList"));
    auto* list = context_->forms.find<extract::frmLOpen>();
    ASSERT_NE(list, nullptr);
    OpenFolder(list->dirALOpen, "arch");
    SelectFiles(list->FileL, {"photos.qzm"});
    Click(list->cmdList);
    ASSERT_TRUE(recorded(3)) << "the list command did not reach the archiver";

    const std::string w = work_.path().string();
    const std::vector<std::vector<std::string>> expected{
        {w, "C", "-CB", "-R", w + "/photos", w + "/Pics/a.jpg", w + "/Pics/b.jpg"},
        {w, "X", "-pn", w + "/arch/photos.qzm", "-t" + w + "/out"},
        {w, "L", w + "/arch/photos.qzm"},
    };
    EXPECT_EQ(ReadRecord(record), expected);
    EXPECT_EQ(messages_, QStringList{"Archive will be encripted with Blowfish"});
}

// The bundled archiver behind the dialogs: what is packed is what comes out.
TEST_F(Program, ArchiveMadeThroughTheDialogsExtractsToTheOriginals) {
    start(kBuiltArchiver, {"Pics/a b.jpg", "Pics/ünïcode.txt", "Pics/skip.txt"});
    ASSERT_FALSE(HasFatalFailure());

    createFromFiles("holiday", "Pics", {"a b.jpg", "ünïcode.txt"});
    ASSERT_FALSE(HasFatalFailure());
    const fs::path archive = work_ / "holiday.qzm";
    ASSERT_TRUE(ProcessEventsUntil([&] { return fs::exists(archive); }, kBound)) << "no archive was made";

    extractInto("", "holiday.qzm");
    ASSERT_FALSE(HasFatalFailure());
    // Files chosen one by one are stored by name alone.
    const fs::path restored = work_ / "out";
    for (const char* name : {"a b.jpg", "ünïcode.txt"}) {
        ASSERT_TRUE(ProcessEventsUntil([&] { return fs::exists(restored / name); }, kBound))
            << name << " was not extracted";
        EXPECT_EQ(ReadFile(restored / name), ReadFile(work_ / "Pics" / name)) << name;
    }
    EXPECT_FALSE(fs::exists(restored / "skip.txt"));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(" | ").toStdString();
}

} // namespace

int main(int argc, char* argv[]) {
    const auto xvfb = FindOnPath("Xvfb");
    if (!xvfb) {
        std::cerr << "Xvfb is needed for the end-to-end test\n";
        return 1;
    }
    // The display, and every terminal opened on it, ends with this process.
    VirtualDisplay display(*xvfb);
    if (display.display().empty()) {
        std::cerr << "Xvfb did not start\n";
        return 1;
    }
    setenv("DISPLAY", display.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
