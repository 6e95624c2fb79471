// The program itself, started as a user starts it, on the test's virtual
// display and driven with the keyboard through xdotool: how it ends when the
// system asks it to, and when it is closed while a folder does not answer.

#include "tests/support/test_support.h"
#include "tests/support/built_programs.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace arkvel::testing;
namespace fs = std::filesystem;

namespace {

constexpr auto kBound = std::chrono::seconds(30);

// A terminal in xterm's place: runs what follows its "-e" without a window,
// with no input, so that the console's PAUSE ends at once.
constexpr const char* kQuietTerminal = R"(#!/bin/sh
while [ $# -gt 0 ] && [ "$1" != "-e" ]; do shift; done
shift
exec "$@" </dev/null >/dev/null 2>&1
)";

bool Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, ProcessOptions{}).status == 0;
}

// The visible window of the program with exactly this title, once it shows.
std::optional<std::string> WaitForWindow(const std::string& title) {
    std::optional<std::string> found;
    PollUntil(
        [&] {
            const ProcessResult result = RunProcess(
                {"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, ProcessOptions{});
            if (result.status != 0 || result.output.empty())
                return false;
            found = result.output.substr(0, result.output.find('\n'));
            return true;
        },
        kBound);
    return found;
}

// Gives the window the keyboard and presses the keys there.
bool KeysTo(const std::string& window, const std::string& keys) {
    return Xdo({"windowfocus", "--sync", window}) && Xdo({"key", "--clearmodifiers", keys});
}

// The program copied into an application folder of its own with the console
// layer and the recording archiver; the only terminal is the quiet one.
class RealProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/xdotool"))
            GTEST_SKIP() << "xdotool is needed";
        CopyProgram(kBuiltConsole, app_ / "arkvel-console");
        CopyProgram(kBuiltRecorder, app_ / "qzm0969.exe");
        WriteFile(terminals_ / "xterm", kQuietTerminal);
        fs::permissions(terminals_ / "xterm", fs::perms::owner_all);
    }

    // Starts the program from the folder, with the arguments given, and
    // waits for its main window.
    void start(const std::string& program, const fs::path& folder, const std::vector<std::string>& args = {}) {
        CopyProgram(program, app_ / "arkvel");
        ProcessOptions options;
        options.folder = folder;
        std::vector<std::string> argv{(app_ / "arkvel").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        process_.emplace(argv, options);
        const auto window = WaitForWindow("Arkvel Archiver");
        ASSERT_TRUE(window) << "the main window did not show";
        main_ = *window;
    }

    // "List Archive", then "List it!" in the dialog, with the access keys.
    void listFromKeyboard() {
        ASSERT_TRUE(KeysTo(main_, "alt+l"));
        const auto dialog = WaitForWindow("Open Archive");
        ASSERT_TRUE(dialog) << "the list dialog did not show";
        ASSERT_TRUE(KeysTo(*dialog, "alt+l"));
    }

    std::vector<std::vector<std::string>> recorded() const { return ReadRecord(app_ / "qzm0969.record"); }

    TempFolder app_{"arkvel app"};
    TempFolder work_{"arkvel-work"};
    TempFolder terminals_{"arkvel-terminals"};
    ScopedEnv path_{"PATH", terminals_.path().string()};
    ScopedEnv terminal_{"TERMINAL", std::nullopt};
    ScopedEnv desktop_{"XDG_CURRENT_DESKTOP", std::nullopt};
    std::optional<Process> process_;
    std::string main_;
};

// A logout (SIGTERM), a closed session (SIGHUP), Ctrl+C (SIGINT) and
// SIGQUIT (Ctrl+Backslash) end the program as Close does: the run.bat it
// wrote goes, one put there since by somebody else stays, and the program
// exits rather than being killed.
TEST_F(RealProgram, StopSignalsEndItAsCloseDoes) {
    struct Case {
        const char* name;
        int signal;
        bool replaced; // somebody put a run.bat of their own there meanwhile
    };
    const std::vector<Case> cases{
        {"SIGTERM", SIGTERM, false},
        {"SIGHUP", SIGHUP, false},
        {"SIGINT", SIGINT, false},
        {"SIGQUIT", SIGQUIT, false},
        {"SIGTERM after run.bat was replaced", SIGTERM, true},
        {"SIGHUP after run.bat was replaced", SIGHUP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder work("arkvel-work");
        fs::remove(app_ / "qzm0969.record");
        start(kBuiltProgram, work.path());
        ASSERT_FALSE(HasFatalFailure());
        listFromKeyboard();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PollUntil([&] { return recorded().size() == 1; }, kBound)) << "the list command did not run";
        ASSERT_TRUE(fs::exists(work / "run.bat"));
        if (c.replaced) {
            // A new file renamed over it: another file, whatever numbers it gets.
            WriteFile(work / "mine.tmp", "mine\r\n");
            fs::rename(work / "mine.tmp", work / "run.bat");
        }

        process_->Signal(c.signal);
        ASSERT_TRUE(process_->EndsWithin(kBound)) << "the program did not end";
        const ProcessResult result = process_->Finish();
        process_.reset();
        EXPECT_EQ(result.signal, 0) << "ended by the signal itself: " << result.output;
        EXPECT_EQ(result.status, 0) << result.output;
        if (c.replaced)
            EXPECT_EQ(ReadFile(work / "run.bat"), "mine\r\n");
        else
            EXPECT_FALSE(fs::exists(work / "run.bat")) << "run.bat was left behind";
    }
}

} // namespace

// "List it!" waits for a folder that never answers: called off with the
// waiting dialog's Cancel, then closed, or stopped by a signal while it
// waits, the program ends at once without writing anything; the thread
// still reading is not waited for.
TEST_F(RealProgram, EndsWhileAFolderNeverAnswers) {
    struct Case {
        const char* name;
        bool cancelThenClose; // else SIGTERM while the dialog waits
    };
    for (const Case& c : {Case{"Cancel, then Close", true}, Case{"SIGTERM while waiting", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder work("arkvel-work");
        const fs::path slow = work / "slow";
        fs::create_directories(slow);
        ASSERT_EQ(mkfifo((work / "gate").c_str(), 0600), 0);
        fs::remove(app_ / "qzm0969.record");
        start(kBuiltGatedProgram, slow);
        ASSERT_FALSE(HasFatalFailure());
        listFromKeyboard();
        ASSERT_FALSE(HasFatalFailure());
        const auto waiting = WaitForWindow("Reading folder");
        ASSERT_TRUE(waiting) << "no waiting dialog while the folder did not answer";

        if (c.cancelThenClose) {
            ASSERT_TRUE(KeysTo(*waiting, "Escape"));
            ASSERT_TRUE(PollUntil(
                [] {
                    return !RunProcess({"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^Reading folder$"},
                                       ProcessOptions{})
                                .output.size();
                },
                kBound))
                << "the waiting dialog stayed";
            ASSERT_TRUE(KeysTo(main_, "alt+o"));
        } else {
            process_->Signal(SIGTERM);
        }
        EXPECT_TRUE(process_->EndsWithin(std::chrono::seconds(10))) << "the program did not end";
        process_.reset();
        EXPECT_FALSE(fs::exists(slow / "run.bat"));
        EXPECT_TRUE(recorded().empty());
    }
}

namespace {

// What a file manager's menu starts: the program from the home folder with
// an action and archives. It shows no window, runs the archiver beside the
// archives, and ends by itself once the console has the script, taking its
// run.bat along.
TEST_F(RealProgram, OneClickActionsRunBesideTheArchivesAndEnd) {
    CopyProgram(kBuiltProgram, app_ / "arkvel");
    TempFolder home("arkvel-home");
    TempFolder runtime("arkvel-runtime");
    const ScopedEnv homeEnv("HOME", home.path().string());
    const ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.path().string());
    const fs::path arch = work_ / "Arch ä";
    const fs::path locked = work_ / "Locked";
    for (const fs::path& archive : {arch / "photos.qzm", arch / "b.qzm", locked / "c.qzm"})
        WriteFile(archive, "x");
    // Read-only, and another user's when the tests run as root, who could
    // write it whatever its mode.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(locked.c_str(), 65534, 65534), 0);
    }

    const std::string a = arch.string();
    const std::string l = locked.string();
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::vector<std::string>> record;
        fs::path scriptFolder;
    };
    const std::vector<Case> cases{
        {{"--extract-here", a + "/photos.qzm"}, {{a, "X", "-pn", a + "/photos.qzm", "-t" + a}}, arch},
        {{"--extract-to-folder", a + "/photos.qzm", a + "/b.qzm"},
         {{a, "X", "-pn", a + "/photos.qzm", "-t" + a + "/photos"}, {a, "X", "-pn", a + "/b.qzm", "-t" + a + "/b"}},
         arch},
        {{"--list", a + "/b.qzm"}, {{a, "L", a + "/b.qzm"}}, arch},
        {{"--test", a + "/b.qzm"}, {{a, "T", a + "/b.qzm"}}, arch},
        // The folder cannot take run.bat: it goes to the user's own runtime folder.
        {{"--list", l + "/c.qzm"}, {{runtime.path().string(), "L", l + "/c.qzm"}}, runtime.path()},
        {{"--test", l + "/c.qzm"}, {{runtime.path().string(), "T", l + "/c.qzm"}}, runtime.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        fs::remove(app_ / "qzm0969.record");
        std::vector<std::string> argv{(app_ / "arkvel").string()};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        ProcessOptions options;
        options.folder = home.path();
        Process program(argv, options);
        ASSERT_TRUE(program.EndsWithin(kBound)) << "the program did not end";
        const ProcessResult result = program.Finish();
        EXPECT_EQ(result.status, 0) << result.output;
        ASSERT_TRUE(PollUntil([&] { return recorded().size() == c.record.size(); }, kBound))
            << "the archiver did not run";
        EXPECT_EQ(recorded(), c.record);
        EXPECT_FALSE(fs::exists(c.scriptFolder / "run.bat"));
        EXPECT_TRUE(fs::is_empty(home.path()));
    }
    EXPECT_FALSE(fs::exists(locked / "run.bat"));
    fs::permissions(locked, fs::perms::owner_all);
}

} // namespace

// A path on the command line that does not answer (a file system that
// hangs) holds up neither the window nor the end: a small dialog says what
// is awaited, and a stop signal ends the program at once.
TEST_F(RealProgram, EndsWhileAPathNeverAnswers) {
    TempFolder work("arkvel-work");
    WriteFile(work / "slow.qzm", "x");
    ASSERT_EQ(mkfifo((work / "gate").c_str(), 0600), 0);
    start(kBuiltGatedProgram, work.path(), {"slow.qzm"});
    ASSERT_FALSE(HasFatalFailure());
    const auto waiting = WaitForWindow("Looking up");
    ASSERT_TRUE(waiting) << "no waiting dialog while the path did not answer";
    process_->Signal(SIGTERM);
    EXPECT_TRUE(process_->EndsWithin(std::chrono::seconds(10))) << "the program did not end";
    const ProcessResult result = process_->Finish();
    process_.reset();
    EXPECT_EQ(result.signal, 0) << result.output;
    EXPECT_TRUE(recorded().empty());
}

// Names that read like Qt's own options, left by somebody else in a folder
// the user archives with "arkvel -- *", are paths: the program shows its
// windows on the display as always (a "-platform offscreen" taken by Qt
// would show none) and offers the files as the sources of a new archive.
TEST_F(RealProgram, NamesLikeQtOptionsAreTakenAsPaths) {
    TempFolder work("arkvel-work");
    for (const char* name : {"-platform", "offscreen", "-platformpluginpath", "-stylesheet=skin.qss"})
        WriteFile(work / name, "x");
    WriteFile(work / "skin.qss", "QPushButton { qproperty-text: \"planted\"; }");
    start(kBuiltProgram, work.path(),
          {"--", "-platform", "offscreen", "-platformpluginpath", work.path().string(), "-stylesheet=skin.qss"});
    ASSERT_FALSE(HasFatalFailure());
    // Four files and a folder: refused by name, in a message on the display.
    EXPECT_TRUE(WaitForWindow("Arkvel Archiver").has_value());
    process_->Signal(SIGTERM);
    ASSERT_TRUE(process_->EndsWithin(kBound));
    process_.reset();

    start(kBuiltProgram, work.path(), {"--", "-platform", "offscreen", "-stylesheet=skin.qss"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitForWindow("Create Archive").has_value()) << "the files were not offered as sources";
    process_->Signal(SIGTERM);
    ASSERT_TRUE(process_->EndsWithin(kBound));
    process_.reset();
}

namespace {

// The window's place and size on the screen, by xdotool.
std::optional<std::array<int, 4>> Geometry(const std::string& window) {
    const ProcessResult result =
        RunProcess({"/usr/bin/xdotool", "getwindowgeometry", "--shell", window}, ProcessOptions{});
    std::array<int, 4> values{};
    int found = 0;
    std::size_t at = 0;
    for (const char* key : {"X=", "Y=", "WIDTH=", "HEIGHT="}) {
        at = result.output.find(key);
        if (at == std::string::npos)
            return std::nullopt;
        values[std::size_t(found++)] = std::stoi(result.output.substr(at + std::strlen(key)));
    }
    return values;
}

} // namespace

// What the command line opens comes up centred over the main window where
// the window manager put it, as what a button or a drop opens does, not
// where the main window stood before it was placed.
TEST_F(RealProgram, CommandLineDialogsOpenCentredOverTheMainWindow) {
    if (!fs::exists("/usr/bin/openbox"))
        GTEST_SKIP() << "openbox is needed";
    Process manager({"/usr/bin/openbox", "--sm-disable"}, ProcessOptions{});
    ASSERT_TRUE(PollUntil(
        [] {
            return RunProcess({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, ProcessOptions{})
                       .output.find("window id") != std::string::npos;
        },
        kBound))
        << "the window manager did not start";
    TempFolder work("arkvel-work");
    WriteFile(work / "a.qzm", "x");
    start(kBuiltProgram, work.path(), {"a.qzm"});
    ASSERT_FALSE(HasFatalFailure());
    const auto dialog = WaitForWindow("Open Archive");
    ASSERT_TRUE(dialog) << "the extract wizard did not open";
    const auto mainWindow = Geometry(main_);
    const auto opened = Geometry(*dialog);
    ASSERT_TRUE(mainWindow && opened);
    const auto centre = [](const std::array<int, 4>& g) { return std::pair{g[0] + g[2] / 2, g[1] + g[3] / 2}; };
    // Within a window frame's width.
    EXPECT_NEAR(centre(*opened).first, centre(*mainWindow).first, 30);
    EXPECT_NEAR(centre(*opened).second, centre(*mainWindow).second, 30);
    process_->Signal(SIGTERM);
    EXPECT_TRUE(process_->EndsWithin(kBound));
    process_.reset();
    manager.Signal(SIGTERM);
    EXPECT_TRUE(manager.EndsWithin(kBound));
}
