// The program the whole way on a real desktop: the dialogs on an X display,
// the run script started in a real terminal emulator, the console layer
// running it, and a recording stand-in in the application folder that
// writes what it received.

#include "../ui/gui_support.h"

#include "main_window.h"
#include "wiring.h"

#include "extract_to.h"
#include "list_archive.h"
#include "open_archive.h"
#include "options_dialog.h"
#include "source_step.h"
#include "target_step.h"

#include "test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace arkvel;
using namespace arkvel::testing;
namespace fs = std::filesystem;

namespace {

TEST(Program, CreateExtractAndListReachTheArchiverThroughARealTerminal) {
    const auto xterm = FindOnPath("xterm");
    ASSERT_TRUE(xterm.has_value()) << "xterm is needed";

    // A blank in the application folder makes the archiver's path quoted.
    TempFolder app{"arkvel app"};
    TempFolder work{"arkvel-work"};
    TempFolder terminals{"arkvel-terminals"};
    CopyProgram(ARKVEL_CONSOLE, app / "arkvel-console");
    CopyProgram(ARKVEL_RECORD_ARGS, app / "qzm0969.exe");
    fs::create_symlink(*xterm, terminals / "xterm");
    for (const char* file : {"Pics/a.jpg", "Pics/b.jpg", "Pics/c.txt", "arch/photos.qzm", "arch/notes.txt"}) {
        fs::create_directories((work / file).parent_path());
        WriteFile(work / file, "x");
    }
    fs::create_directories(work / "out");

    ScopedEnv path("PATH", terminals.path().string());
    ScopedEnv terminal("TERMINAL", std::nullopt);
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", std::nullopt);
    ScopedCurrentFolder inWork(work.path());

    const auto launcher = MakePlatformLauncher(app.path().string());
    QStringList messages;
    ui::AppContext context(
        *launcher, QString::fromStdString(app.path().string()), [&](const QString& text) { messages << text; }, '/');
    ui::frmHaupt window(context);
    app::ConnectActions(window, context);
    window.show();

    const fs::path record = app / "qzm0969.record";
    const auto recorded = [&](std::size_t count) {
        return WaitUntil(
            [&] {
                QCoreApplication::processEvents();
                return ReadRecord(record).size() >= count && ReadFile(record).ends_with("\n");
            },
            std::chrono::seconds(60));
    };
    const std::string w = work.path().string();

    Click(window.findChild<QPushButton*>("cmdErstellen"));
    auto* target = context.forms.find<create::frmZiel>();
    ASSERT_NE(target, nullptr);
    Click(target->cmdOpt);
    auto* options = context.forms.find<create::frmOptionen>();
    Click(options->optCrypt[1]);
    Click(options->cmdCrypt);
    QTest::keyClicks(target->txtDateiname, "photos");
    Click(target->cmdWeiter);
    auto* source = context.forms.find<create::frmQuell>();
    ASSERT_NE(source, nullptr);
    Click(source->optD);
    OpenFolder(source->dirQuell, "Pics");
    SelectFiles(source->FileQ, {"a.jpg", "b.jpg"});
    Click(source->optUV);
    Click(source->cmdRun);
    ASSERT_TRUE(recorded(1)) << "the create command did not reach the archiver";

    Click(window.findChild<QPushButton*>("cmdEntpacken"));
    auto* open = context.forms.find<extract::frmOpen>();
    ASSERT_NE(open, nullptr);
    OpenFolder(open->dirAOpen, "arch");
    SelectFiles(open->FileX, {"photos.qzm"});
    Click(open->cmdWeiter);
    auto* xtra = context.forms.find<extract::frmXtra>();
    ASSERT_NE(xtra, nullptr);
    OpenFolder(xtra->dirEntp, "out");
    Click(xtra->optPath);
    Click(xtra->cmdEntp);
    ASSERT_TRUE(recorded(2)) << "the extract command did not reach the archiver";

    Click(window.findChild<QPushButton*>("cmdList"));
    auto* list = context.forms.find<extract::frmLOpen>();
    ASSERT_NE(list, nullptr);
    OpenFolder(list->dirALOpen, "arch");
    SelectFiles(list->FileL, {"photos.qzm"});
    Click(list->cmdList);
    ASSERT_TRUE(recorded(3)) << "the list command did not reach the archiver";

    const std::vector<std::vector<std::string>> expected{
        {w, "C", "-CB", "-R", w + "/photos", w + "/Pics/a.jpg", w + "/Pics/b.jpg"},
        {w, "X", "-pn", w + "/arch/photos.qzm", "-t" + w + "/out"},
        {w, "L", w + "/arch/photos.qzm"},
    };
    EXPECT_EQ(ReadRecord(record), expected);
    EXPECT_EQ(messages, QStringList{"Archive will be encripted with Blowfish"});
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
