// The launcher against fake terminal emulators: shell scripts on a search
// path of their own that write down the argument list they were given.

#include "core/errors.h"
#include "core/launcher.h"
#include "core/launcher_posix.h"
#include "core/run_script.h"
#include "tests/support/test_support.h"
#include "tests/support/run_script_seam.h"
#include "tests/support/built_programs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using arkvel::ActionError;
using arkvel::MakePlatformLauncher;
using arkvel::testing::PollUntil;
using arkvel::testing::ReadFile;
using arkvel::testing::ScopedCurrentFolder;
using arkvel::testing::ScopedEnv;
using arkvel::testing::TempFolder;
using arkvel::testing::WriteFile;
using Args = std::vector<std::string>;

// Appends one line to "terminal.record" beside itself: its own name, then
// each argument, separated by TAB.
constexpr const char* kFakeTerminal = R"(#!/bin/sh
line=${0##*/}
for arg in "$@"; do line="$line	$arg"; done
printf '%s\n' "$line" >> "${0%/*}/terminal.record"
)";

// A fake terminal that fails at once, with the status given.
std::string FailingTerminal(int status) { return "#!/bin/sh\nexit " + std::to_string(status) + "\n"; }

// For a fake terminal that goes on only once the test lets it: waits for
// the file "go" beside it, for 20 seconds at most, so that it never
// outlives a test that failed before.
constexpr const char* kWaitForGo =
    "n=0\nwhile [ ! -e \"${0%/*}/go\" ] && [ $n -lt 2000 ]; do /bin/sleep 0.01; n=$((n + 1)); done\n";

const arkvel::ConsoleJob kJob{"@ECHO OFF\r\nx L \"/b/a.qzm\"\r\nPAUSE\r\n", "Arkvel Archiver \xE2\x80\x93 List a.qzm",
                              "List /b/a.qzm"};
const std::string kTitle = kJob.title;

// The fall-back list after the desktop's own terminal, in order, with the
// arguments each gets before the command.
const std::vector<Args> kFallbacks = {
    {"x-terminal-emulator", "-e"},
    {"gnome-terminal", "--geometry=100x30", "--"},
    {"konsole", "-e"},
    {"xfce4-terminal", "--title=" + kTitle, "--geometry=100x30", "-x"},
    {"mate-terminal", "--title=" + kTitle, "--geometry=100x30", "-x"},
    {"tilix", "-e"},
    {"kitty", "--title", kTitle},
    {"alacritty", "--title", kTitle, "-e"},
    {"foot", "--title=" + kTitle, "--window-size-chars=100x30"},
    {"wezterm", "start", "--"},
    {"qterminal", "-e"},
    {"lxterminal", "--title=" + kTitle, "--geometry=100x30", "-e"},
    {"urxvt", "-T", kTitle, "-geometry", "100x30", "-sl", "5000", "-sb", "-e"},
    {"xterm", "-T", kTitle, "-geometry", "100x30", "-sl", "5000", "-sb", "-e"},
};
const Args kXterm = kFallbacks.back();

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() { arkvel::testing::CopyProgram(kBuiltConsole, app_ / "arkvel-console"); }

    void AddFake(const std::string& name) {
        WriteFile(fakes_ / name, kFakeTerminal);
        fs::permissions(fakes_ / name, fs::perms::owner_all);
    }

    // A file that may be run but is no program: starting it fails.
    void AddBroken(const std::string& name) {
        WriteFile(fakes_ / name, "not a program\n");
        fs::permissions(fakes_ / name, fs::perms::owner_all);
    }

    void AddFailing(const std::string& name, int status) {
        WriteFile(fakes_ / name, FailingTerminal(status));
        fs::permissions(fakes_ / name, fs::perms::owner_all);
    }

    // The messages the launcher reported later, from its own thread.
    std::vector<std::string> Reports() {
        std::lock_guard lock(reportsMutex_);
        return reports_;
    }
    arkvel::LaunchFailureReport Reporter() {
        return [this](const std::string& message) {
            std::lock_guard lock(reportsMutex_);
            reports_.push_back(message);
        };
    }

    // Starts run.bat from the work folder and returns the argument list the
    // fake terminal received, with the private script's path checked and
    // put as "<script>"; fails when no fake was started.
    Args StartAndRecord() {
        const fs::path record = fakes_ / "terminal.record";
        fs::remove(record);
        auto launcher = MakePlatformLauncher(app_.path().string(), Reporter());
        {
            ScopedCurrentFolder inWork(work_.path());
            launcher->StartRunBat(kJob);
        }
        const bool recorded = PollUntil([&] {
            const std::string text = ReadFile(record);
            return !text.empty() && text.back() == '\n';
        });
        // The terminal is started detached: once the launcher has stopped
        // watching, nothing is left for us to reap.
        launcher.reset();
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
        if (!recorded) {
            ADD_FAILURE() << "no terminal recorded its arguments";
            return {};
        }
        const auto lines = arkvel::testing::ReadRecord(record);
        EXPECT_EQ(lines.size(), 1u);
        return CheckScript(lines.at(0));
    }

    // The private copy named after "--script" holds the job's script, in a
    // folder of its own below the private base that only the user can open.
    Args CheckScript(Args args) const {
        const auto at = std::find(args.begin(), args.end(), "--script");
        if (at == args.end() || at + 1 == args.end()) {
            ADD_FAILURE() << "no --script";
            return args;
        }
        const fs::path copy = *(at + 1);
        EXPECT_EQ(copy.parent_path().parent_path(), runtime_.path());
        EXPECT_EQ(ReadFile(copy), kJob.script);
        struct stat info {};
        EXPECT_EQ(lstat(copy.parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        *(at + 1) = "<script>";
        // The folder it is to run in (the last argument), by its device
        // and inode.
        const auto id = std::find(args.begin(), args.end(), "--folder-id");
        if (id == args.end() || id + 1 == args.end()) {
            ADD_FAILURE() << "no --folder-id";
            return args;
        }
        EXPECT_EQ(lstat(args.back().c_str(), &info), 0);
        EXPECT_EQ(*(id + 1), std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino));
        *(id + 1) = "<folder-id>";
        return args;
    }

    // What a terminal is expected to receive: its lead-in, then the console
    // program with its options and the folder it is to run in.
    Args Expected(Args leadIn) const {
        for (const std::string& arg :
             {(app_ / "arkvel-console").string(), std::string("--script"), std::string("<script>"),
              std::string("--title"), kJob.title, std::string("--heading"), kJob.heading, std::string("--folder-id"),
              std::string("<folder-id>"), work_.path().string()})
            leadIn.push_back(arg);
        return leadIn;
    }

    std::string StartFailure() {
        ScopedCurrentFolder inWork(work_.path());
        try {
            MakePlatformLauncher(app_.path().string())->StartRunBat(kJob);
        } catch (const ActionError& error) {
            return error.what();
        }
        ADD_FAILURE() << "StartRunBat did not throw";
        return {};
    }

    TempFolder fakes_{"arkvel-fakes"};
    TempFolder app_{"arkvel app"};
    TempFolder work_{"arkvel work"};
    // Private copies land here, and go with it.
    TempFolder runtime_{"arkvel-runtime"};
    ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR", runtime_.path().string()};
    ScopedEnv path_{"PATH", fakes_.path().string()};
    std::mutex reportsMutex_;
    std::vector<std::string> reports_;
    ScopedEnv terminal_{"TERMINAL", std::nullopt};
    ScopedEnv desktop_{"XDG_CURRENT_DESKTOP", std::nullopt};
};

struct PreferenceCase {
    const char* name;
    std::vector<std::string> fakes;
    std::optional<std::string> terminal;
    std::optional<std::string> desktop;
    Args expectedLeadIn;
};

void PrintTo(const PreferenceCase& c, std::ostream* out) { *out << c.name; }

class LauncherPreferenceTest : public LauncherTest, public ::testing::WithParamInterface<PreferenceCase> {};

TEST_P(LauncherPreferenceTest, StartsTheBestTerminalWithItsArgumentForm) {
    const PreferenceCase& c = GetParam();
    for (const std::string& fake : c.fakes)
        AddFake(fake);
    ScopedEnv terminal("TERMINAL", c.terminal);
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", c.desktop);

    EXPECT_EQ(StartAndRecord(), Expected(c.expectedLeadIn));
}

const std::vector<std::string> kSeveral = {"xdg-terminal-exec",   "myterm", "gnome-terminal", "konsole",
                                           "x-terminal-emulator", "xterm"};

INSTANTIATE_TEST_SUITE_P(
    Order, LauncherPreferenceTest,
    ::testing::Values(
        PreferenceCase{"XdgTerminalExecComesFirst", kSeveral, "myterm", "KDE", {"xdg-terminal-exec"}},
        PreferenceCase{"TerminalVariableBeforeDesktop",
                       {"myterm", "konsole", "x-terminal-emulator"},
                       "myterm",
                       "KDE",
                       {"myterm", "-e"}},
        PreferenceCase{"TerminalVariableNotFoundIsPassedOver",
                       {"x-terminal-emulator", "xterm"},
                       "myterm",
                       std::nullopt,
                       {"x-terminal-emulator", "-e"}},
        PreferenceCase{
            "EmptyTerminalVariableIsIgnored", {"x-terminal-emulator"}, "", std::nullopt, {"x-terminal-emulator", "-e"}},
        PreferenceCase{"TerminalVariableWithOptionsIsSplitIntoWords",
                       {"myterm", "x-terminal-emulator"},
                       " myterm -fa\tMono ",
                       std::nullopt,
                       {"myterm", "-fa", "Mono", "-e"}},
        PreferenceCase{"GnomeAmongSeveralDesktops",
                       {"gnome-terminal", "konsole", "x-terminal-emulator"},
                       std::nullopt,
                       "ubuntu:GNOME",
                       {"gnome-terminal", "--geometry=100x30", "--"}},
        PreferenceCase{"KdeInAnyCase",
                       {"gnome-terminal", "konsole", "x-terminal-emulator"},
                       std::nullopt,
                       "kde",
                       {"konsole", "-e"}},
        PreferenceCase{"Xfce",
                       {"gnome-terminal", "xfce4-terminal", "x-terminal-emulator"},
                       std::nullopt,
                       "XFCE",
                       {"xfce4-terminal", "--title=" + kTitle, "--geometry=100x30", "-x"}},
        PreferenceCase{"Mate",
                       {"gnome-terminal", "mate-terminal", "x-terminal-emulator"},
                       std::nullopt,
                       "MATE",
                       {"mate-terminal", "--title=" + kTitle, "--geometry=100x30", "-x"}},
        PreferenceCase{
            "Lxqt", {"gnome-terminal", "qterminal", "x-terminal-emulator"}, std::nullopt, "LXQt", {"qterminal", "-e"}},
        PreferenceCase{"Lxde",
                       {"gnome-terminal", "lxterminal", "x-terminal-emulator"},
                       std::nullopt,
                       "LXDE",
                       {"lxterminal", "--title=" + kTitle, "--geometry=100x30", "-e"}},
        PreferenceCase{"DesktopTerminalMissing",
                       {"gnome-terminal", "x-terminal-emulator"},
                       std::nullopt,
                       "KDE",
                       {"x-terminal-emulator", "-e"}},
        PreferenceCase{"UnknownDesktop",
                       {"gnome-terminal", "x-terminal-emulator"},
                       std::nullopt,
                       "Hyprland",
                       {"x-terminal-emulator", "-e"}}),
    [](const ::testing::TestParamInfo<PreferenceCase>& info) { return std::string(info.param.name); });

// With the fall-backs from position i on present, the one at i is used.
TEST_F(LauncherTest, FallbacksAreTriedInOrder) {
    for (const Args& fallback : kFallbacks)
        AddFake(fallback.front());
    for (const Args& fallback : kFallbacks) {
        SCOPED_TRACE(fallback.front());
        EXPECT_EQ(StartAndRecord(), Expected(fallback));
        fs::remove(fakes_ / fallback.front());
    }
}

TEST_F(LauncherTest, TerminalVariableMayBeAPath) {
    TempFolder elsewhere{"arkvel-own-terminal"};
    WriteFile(elsewhere / "term", kFakeTerminal);
    fs::permissions(elsewhere / "term", fs::perms::owner_all);
    ScopedEnv terminal("TERMINAL", (elsewhere / "term").string());
    AddFake("xterm");

    {
        ScopedCurrentFolder inWork(work_.path());
        MakePlatformLauncher(app_.path().string())->StartRunBat(kJob);
    }
    const fs::path record = elsewhere / "terminal.record";
    ASSERT_TRUE(PollUntil([&] { return ReadFile(record).ends_with("\n"); }));
    // The fake writes down its own name without the folder.
    EXPECT_EQ(CheckScript(arkvel::testing::ReadRecord(record).at(0)), Expected({"term", "-e"}));
}

// The folder handed on is the current one when the script is started.
TEST_F(LauncherTest, FolderIsTheCurrentOneAtTheStart) {
    AddFake("xterm");
    const auto launcher = MakePlatformLauncher(app_.path().string());
    TempFolder later{"arkvel later"};
    {
        ScopedCurrentFolder inLater(later.path());
        launcher->StartRunBat(kJob);
    }
    const fs::path record = fakes_ / "terminal.record";
    ASSERT_TRUE(PollUntil([&] { return ReadFile(record).ends_with("\n"); }));
    Args expected = Expected(kXterm);
    expected.back() = later.path().string();
    EXPECT_EQ(CheckScript(arkvel::testing::ReadRecord(record).at(0)), expected);
}

// The console program is looked for beside the program only: without a
// known application folder, one planted in the current folder is not run.
TEST_F(LauncherTest, ConsoleIsNeverLookedForInTheCurrentFolder) {
    AddFake("xterm");
    arkvel::testing::CopyProgram(kBuiltConsole, work_ / "arkvel-console");
    for (const std::string& folder : {std::string(), std::string("."), app_.path().filename().string()}) {
        SCOPED_TRACE(folder);
        ScopedCurrentFolder inWork(work_.path());
        EXPECT_THROW(MakePlatformLauncher(folder)->StartRunBat(kJob), ActionError);
    }
    EXPECT_FALSE(fs::exists(fakes_ / "terminal.record"));
}

// A folder name that is not valid text reaches the terminal byte for byte.
TEST_F(LauncherTest, ApplicationFolderThatIsNoTextIsHandedOnAsBytes) {
    AddFake("xterm");
    TempFolder odd{"arkvel-\xFF\xFE"};
    arkvel::testing::CopyProgram(kBuiltConsole, odd / "arkvel-console");
    {
        ScopedCurrentFolder inWork(work_.path());
        MakePlatformLauncher(odd.path().string())->StartRunBat(kJob);
    }
    const fs::path record = fakes_ / "terminal.record";
    ASSERT_TRUE(PollUntil([&] { return ReadFile(record).ends_with("\n"); }));
    const Args got = arkvel::testing::ReadRecord(record).at(0);
    ASSERT_GT(got.size(), kXterm.size());
    EXPECT_EQ(got[kXterm.size()], (odd / "arkvel-console").string());
}

TEST_F(LauncherTest, NoTerminalFoundNamesEveryOneTried) {
    ScopedEnv terminal("TERMINAL", "myterm");
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "LXDE");
    EXPECT_EQ(StartFailure(),
              "No terminal emulator was found to open the console window; tried xdg-terminal-exec, myterm, "
              "lxterminal, x-terminal-emulator, gnome-terminal, konsole, xfce4-terminal, mate-terminal, tilix, "
              "kitty, alacritty, foot, wezterm, qterminal, urxvt, xterm.");
    EXPECT_TRUE(fs::is_empty(runtime_.path())) << "the private copy is removed";
}

// An empty or relative entry of the search path, or an empty or missing
// search path, never makes a program in the current folder count.
TEST_F(LauncherTest, SearchPathNeverReachesTheCurrentFolder) {
    // A planted "xterm" in the work folder would record in the work folder.
    WriteFile(work_ / "xterm", kFakeTerminal);
    fs::permissions(work_ / "xterm", fs::perms::owner_all);
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    for (const std::optional<std::string>& path :
         {std::optional<std::string>(""), std::optional<std::string>(":"), std::optional<std::string>("."),
          std::optional<std::string>(fakes_.path().string() + "::"), std::optional<std::string>(std::nullopt)}) {
        SCOPED_TRACE(path.value_or("<unset>"));
        ScopedEnv search("PATH", path);
        {
            ScopedCurrentFolder inWork(work_.path());
            const auto launcher = MakePlatformLauncher(app_.path().string(), Reporter());
            try {
                launcher->StartRunBat(kJob);
            } catch (const ActionError&) {
                // No terminal at all is fine; the planted one must not run.
            }
        }
        // The launcher is gone, with every start it watched.
        EXPECT_FALSE(fs::exists(work_ / "terminal.record"));
    }
}

TEST_F(LauncherTest, TerminalThatFailsToStartGivesWayToTheNext) {
    AddBroken("x-terminal-emulator");
    AddFake("xterm");
    EXPECT_EQ(StartAndRecord(), Expected(kXterm));
}

// A terminal that starts and then exits at once with a failure counts as
// failed: the next one is tried, from the launcher's own thread.
TEST_F(LauncherTest, TerminalThatExitsAtOnceWithAFailureGivesWayToTheNext) {
    ScopedEnv terminal("TERMINAL", "false-term");
    AddFailing("false-term", 1);
    AddFake("xterm");
    EXPECT_EQ(StartAndRecord(), Expected(kXterm));
    EXPECT_TRUE(Reports().empty());
}

// StartRunBat returns while the terminal still runs; the failures are
// found out later and reported once every terminal has failed, naming each
// and how it failed.
TEST_F(LauncherTest, EveryTerminalFailingIsReportedLaterWithoutBlocking) {
    ScopedEnv terminal("TERMINAL", "false-term");
    // Exits with 3 only once the test lets it, after StartRunBat returned.
    WriteFile(fakes_ / "false-term", std::string("#!/bin/sh\n") + kWaitForGo + "exit 3\n");
    fs::permissions(fakes_ / "false-term", fs::perms::owner_all);
    AddFailing("xterm", 1);
    AddBroken("konsole");

    const auto launcher = MakePlatformLauncher(app_.path().string(), Reporter());
    {
        ScopedCurrentFolder inWork(work_.path());
        launcher->StartRunBat(kJob);
    }
    EXPECT_TRUE(Reports().empty());
    WriteFile(fakes_ / "go", "");
    ASSERT_TRUE(PollUntil([&] { return !Reports().empty(); }));
    const std::string message = Reports().at(0);
    EXPECT_TRUE(
        message.starts_with("No terminal emulator could open the console window: false-term (exited at "
                            "once with status 3), konsole (Exec format error), xterm (exited at once with "
                            "status 1) could not be started, and xdg-terminal-exec, x-terminal-emulator,"))
        << message;
    EXPECT_TRUE(fs::is_empty(runtime_.path())) << "the private copy is removed";
}

// A console that took its script ran, however its terminal ended.
TEST_F(LauncherTest, TerminalThatFailsAfterTheConsoleTookTheScriptCountsAsStarted) {
    // Runs the console (end of input answers PAUSE), then fails.
    WriteFile(fakes_ / "x-terminal-emulator",
              "#!/bin/sh\n[ \"$1\" = -e ] && shift\n\"$@\" </dev/null >/dev/null 2>&1\nexit 1\n");
    fs::permissions(fakes_ / "x-terminal-emulator", fs::perms::owner_all);
    AddFake("xterm");
    {
        ScopedCurrentFolder inWork(work_.path());
        MakePlatformLauncher(app_.path().string(), Reporter())->StartRunBat(kJob);
    }
    EXPECT_FALSE(fs::exists(fakes_ / "terminal.record")) << "no second terminal";
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(fs::is_empty(runtime_.path())) << "the console removed its copy";
}

TEST_F(LauncherTest, OnlyFailingTerminalsAreReportedWithTheirReason) {
    AddBroken("gnome-terminal");
    AddBroken("xterm");
    const std::string message = StartFailure();
    EXPECT_TRUE(
        message.starts_with("No terminal emulator could open the console window: gnome-terminal (Exec "
                            "format error), xterm (Exec format error) could not be started, and "
                            "xdg-terminal-exec, x-terminal-emulator, konsole,"))
        << message;
    EXPECT_TRUE(message.ends_with(", urxvt were not found.")) << message;
}

// The private copy goes to XDG_RUNTIME_DIR only when that folder is the
// user's own and closed to others; else to the temporary folder.
TEST_F(LauncherTest, PrivateCopyAvoidsARuntimeFolderOpenToOthers) {
    AddFake("xterm");
    fs::permissions(runtime_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    TempFolder temporary{"arkvel-tmp"};
    ScopedEnv tmpdir("TMPDIR", temporary.path().string());
    const fs::path record = fakes_ / "terminal.record";
    {
        ScopedCurrentFolder inWork(work_.path());
        MakePlatformLauncher(app_.path().string())->StartRunBat(kJob);
    }
    ASSERT_TRUE(PollUntil([&] { return ReadFile(record).ends_with("\n"); }));
    const Args got = arkvel::testing::ReadRecord(record).at(0);
    const auto at = std::find(got.begin(), got.end(), "--script");
    ASSERT_NE(at, got.end());
    EXPECT_EQ(fs::path(*(at + 1)).parent_path().parent_path(), temporary.path());
    EXPECT_TRUE(fs::is_empty(runtime_.path()));
}

// Two actions in quick succession, the terminals slow to start: each
// console runs the line of its own action, even though "run.bat" holds the
// second line by then, or is gone.
TEST_F(LauncherTest, EachConsoleRunsItsOwnLineWhenActionsFollowQuickly) {
    arkvel::testing::CopyProgram(kBuiltRecorder, app_ / "qzm0969.exe");
    // Runs its command only once the test lets it, with end of input for
    // PAUSE.
    WriteFile(fakes_ / "xterm",
              std::string("#!/bin/sh\n") + kWaitForGo +
                  "while [ \"$1\" != -e ]; do shift; done\nshift\n\"$@\" </dev/null >/dev/null 2>&1\n");
    fs::permissions(fakes_ / "xterm", fs::perms::owner_all);

    const std::string archiver = (app_ / "qzm0969.exe").string();
    const auto launcher = MakePlatformLauncher(app_.path().string(), Reporter());
    {
        ScopedCurrentFolder inWork(work_.path());
        arkvel::RunScript runScript;
        for (const char* name : {"first", "second"}) {
            const std::string line = "\"" + archiver + "\" L \"/b/" + name + ".qzm\"";
            launcher->StartRunBat({arkvel::RunScriptSeam::WriteLine(runScript, line), kTitle, ""});
        }
        EXPECT_EQ(ReadFile(work_ / "run.bat"), "@ECHO OFF\r\n\"" + archiver + "\" L \"/b/second.qzm\"\r\nPAUSE\r\n");
        // Closing the program at once removes run.bat; the consoles do not
        // need it.
        runScript.DeleteRunBat();
        EXPECT_FALSE(fs::exists(work_ / "run.bat"));
        WriteFile(fakes_ / "go", "");
        const fs::path record = app_ / "qzm0969.record";
        ASSERT_TRUE(PollUntil([&] { return arkvel::testing::ReadRecord(record).size() == 2; }));
        auto lines = arkvel::testing::ReadRecord(record);
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, (std::vector<Args>{{work_.path().string(), "L", "/b/first.qzm"},
                                            {work_.path().string(), "L", "/b/second.qzm"}}));
    }
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(PollUntil([&] { return fs::is_empty(runtime_.path()); })) << "each console removed its copy";
}

TEST_F(LauncherTest, MissingConsoleProgramIsReported) {
    AddFake("xterm");
    fs::remove(app_ / "arkvel-console");
    EXPECT_EQ(StartFailure(), "The console window cannot be opened because the program " +
                                  (app_ / "arkvel-console").string() + " is missing or cannot be run.");
}

// The terminal, and every program it starts by name, finds programs in
// absolute folders only, and starts in the user's home, not in the work
// folder others may have left a program in: Debian's x-terminal-emulator
// is a script that starts xterm by name.
TEST_F(LauncherTest, TerminalNeitherSearchesNorStartsInTheCurrentFolder) {
    WriteFile(fakes_ / "x-terminal-emulator",
              "#!/bin/sh\nprintf '%s\\n%s\\n' \"$PATH\" \"$(pwd)\" > \"${0%/*}/where.record\"\nexec xterm \"$@\"\n");
    fs::permissions(fakes_ / "x-terminal-emulator", fs::perms::owner_all);
    AddFake("xterm");
    WriteFile(work_ / "xterm", "#!/bin/sh\n: > planted.ran\n");
    fs::permissions(work_ / "xterm", fs::perms::owner_all);
    TempFolder home{"arkvel-home"};
    ScopedEnv homeEnv("HOME", home.path().string());
    for (const std::string& path : {":" + fakes_.path().string(), ".:" + fakes_.path().string() + ":bin"}) {
        SCOPED_TRACE(path);
        ScopedEnv search("PATH", path);
        Args expected = Expected({"-e"});
        expected.insert(expected.begin(), "xterm");
        EXPECT_EQ(StartAndRecord(), expected);
        EXPECT_FALSE(fs::exists(work_ / "planted.ran"));
        EXPECT_EQ(ReadFile(fakes_ / "where.record"), fakes_.path().string() + "\n" + home.path().string() + "\n");
    }
}

// The private copy's folder is made only where nobody else can rename it
// away: XDG_RUNTIME_DIR or TMPDIR must be the user's own and closed to
// others, or sticky, and so must every folder above; else /tmp is used.
TEST_F(LauncherTest, PrivateCopyGoesOnlyWhereOthersCannotSwapIt) {
    AddFake("xterm");
    TempFolder open{"arkvel-open"};
    fs::permissions(open.path(), fs::perms::all);
    fs::create_directory(open / "inner");
    fs::permissions(open / "inner", fs::perms::owner_all);
    TempFolder sticky{"arkvel-sticky"};
    fs::permissions(sticky.path(), fs::perms::all | fs::perms::sticky_bit);
    const fs::path system = fs::canonical("/tmp");
    struct Case {
        const char* name;
        std::string runtime;
        std::string temporary;
        fs::path expected;
    };
    for (const Case& c :
         {Case{"runtime folder below one open to others", (open / "inner").string(), "", system},
          Case{"temporary folder open to others", "", open.path().string(), system},
          Case{"temporary folder below one open to others", "", (open / "inner").string(), system},
          Case{"sticky temporary folder", "", sticky.path().string(), sticky.path()},
          Case{"private runtime folder", runtime_.path().string(), open.path().string(), runtime_.path()}}) {
        SCOPED_TRACE(c.name);
        ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
        ScopedEnv temporary("TMPDIR", c.temporary);
        const fs::path record = fakes_ / "terminal.record";
        fs::remove(record);
        const auto launcher = MakePlatformLauncher(app_.path().string());
        {
            ScopedCurrentFolder inWork(work_.path());
            launcher->StartRunBat(kJob);
        }
        ASSERT_TRUE(PollUntil([&] { return ReadFile(record).ends_with("\n"); }));
        const Args got = arkvel::testing::ReadRecord(record).at(0);
        const auto at = std::find(got.begin(), got.end(), "--script");
        ASSERT_NE(at, got.end());
        EXPECT_EQ(fs::path(*(at + 1)).parent_path().parent_path(), c.expected);
        fs::remove_all(fs::path(*(at + 1)).parent_path());
    }
}

// A terminal that ends with success without its console taking the script
// within the bound after counts as failed: the next one is tried, and when
// none is left the user is told and the copy is removed.
TEST_F(LauncherTest, TerminalThatNeverRunsTheConsoleIsFoundOut) {
    ScopedEnv terminal("TERMINAL", "true-term");
    AddFailing("true-term", 0);
    const arkvel::LauncherTimes times{std::chrono::milliseconds(1000), std::chrono::milliseconds(300)};
    {
        const auto launcher = arkvel::MakePosixLauncher(app_.path().string(), Reporter(), times);
        ScopedCurrentFolder inWork(work_.path());
        launcher->StartRunBat(kJob);
        ASSERT_TRUE(PollUntil([&] { return !Reports().empty(); }));
    }
    EXPECT_TRUE(
        Reports().at(0).starts_with("No terminal emulator could open the console window: true-term started "
                                    "but never ran the console, and xdg-terminal-exec, x-terminal-emulator,"))
        << Reports().at(0);
    EXPECT_TRUE(fs::is_empty(runtime_.path())) << "the private copy is removed";

    // With a terminal after it that runs the console, that one is used.
    reports_.clear();
    WriteFile(fakes_ / "xterm",
              "#!/bin/sh\nwhile [ \"$1\" != -e ]; do shift; done\nshift\n"
              "\"$@\" </dev/null >/dev/null 2>&1\n");
    fs::permissions(fakes_ / "xterm", fs::perms::owner_all);
    {
        const auto launcher = arkvel::MakePosixLauncher(app_.path().string(), Reporter(), times);
        ScopedCurrentFolder inWork(work_.path());
        launcher->StartRunBat(kJob);
        EXPECT_TRUE(PollUntil([&] { return fs::is_empty(runtime_.path()); })) << "the console took its copy";
    }
    EXPECT_TRUE(Reports().empty());
}

// A terminal slower to start its console than the bound, but still
// running, is waited for: no second terminal is started beside it, so one
// action gets one console. Once it ends without having run the console,
// the next one is tried.
TEST_F(LauncherTest, SlowTerminalGetsNoSecondConsole) {
    arkvel::testing::CopyProgram(kBuiltRecorder, app_ / "qzm0969.exe");
    ScopedEnv terminal("TERMINAL", "slow-term");
    // Runs its command only once the test lets it.
    WriteFile(fakes_ / "slow-term", std::string("#!/bin/sh\n") + kWaitForGo +
                                        "[ -e \"${0%/*}/go\" ] || exit 0\n[ \"$1\" = -e ] && shift\n"
                                        "\"$@\" </dev/null >/dev/null 2>&1\n");
    fs::permissions(fakes_ / "slow-term", fs::perms::owner_all);
    AddFake("xterm");
    const arkvel::LauncherTimes times{std::chrono::milliseconds(100), std::chrono::milliseconds(100)};
    const std::string archiver = (app_ / "qzm0969.exe").string();
    const arkvel::ConsoleJob job{"@ECHO OFF\r\n\"" + archiver + "\" L \"/b/a.qzm\"\r\n", kTitle, ""};
    {
        const auto launcher = arkvel::MakePosixLauncher(app_.path().string(), Reporter(), times);
        {
            ScopedCurrentFolder inWork(work_.path());
            launcher->StartRunBat(job);
        }
        // Many times the bound passes while the terminal still starts.
        EXPECT_FALSE(PollUntil([&] { return fs::exists(fakes_ / "terminal.record"); }, std::chrono::seconds(2)))
            << "a second terminal was started";
        WriteFile(fakes_ / "go", "");
        ASSERT_TRUE(PollUntil([&] { return arkvel::testing::ReadRecord(app_ / "qzm0969.record").size() == 1; }));
    }
    EXPECT_FALSE(fs::exists(fakes_ / "terminal.record")) << "a second terminal was started";
    EXPECT_TRUE(Reports().empty());
}

// The console runs in the very folder the program was started in: when
// somebody moves that folder aside and puts another under its name before
// the console starts, nothing runs there, and the console says why.
TEST_F(LauncherTest, ConsoleRunsInTheStartFolderOrNowhere) {
    arkvel::testing::CopyProgram(kBuiltRecorder, app_ / "qzm0969.exe");
    // Runs its command once the test lets it, its output kept.
    WriteFile(fakes_ / "xterm", std::string("#!/bin/sh\n") + kWaitForGo +
                                    "while [ \"$1\" != -e ]; do shift; done\nshift\n"
                                    "\"$@\" </dev/null >\"${0%/*}/console.out\" 2>&1\n");
    fs::permissions(fakes_ / "xterm", fs::perms::owner_all);
    const std::string archiver = (app_ / "qzm0969.exe").string();
    const arkvel::ConsoleJob job{"@ECHO OFF\r\n\"" + archiver + "\" X \"/b/a.qzm\"\r\n", kTitle, ""};
    const fs::path record = app_ / "qzm0969.record";
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped" : "in place");
        TempFolder parent{"arkvel-parent"};
        const fs::path work = parent / "work";
        fs::create_directory(work);
        fs::remove(fakes_ / "go");
        fs::remove(record);
        const auto launcher = MakePlatformLauncher(app_.path().string(), Reporter());
        {
            ScopedCurrentFolder inWork(work);
            launcher->StartRunBat(job);
        }
        if (swapped) {
            fs::rename(work, parent / "aside");
            fs::create_directory(work);
        }
        WriteFile(fakes_ / "go", "");
        ASSERT_TRUE(PollUntil([&] { return fs::is_empty(runtime_.path()); })) << "the console did not take its copy";
        if (swapped) {
            ASSERT_TRUE(PollUntil(
                [&] { return ReadFile(fakes_ / "console.out").find("nothing is run") != std::string::npos; }));
            EXPECT_EQ(ReadFile(fakes_ / "console.out"),
                      "The folder " + work.string() +
                          " is no longer the one the program was started in: it was moved or replaced, so nothing "
                          "is run.\nPress any key to continue . . . \n");
            EXPECT_FALSE(fs::exists(record)) << "the archiver ran";
        } else {
            ASSERT_TRUE(PollUntil([&] { return arkvel::testing::ReadRecord(record).size() == 1; }));
            EXPECT_EQ(arkvel::testing::ReadRecord(record).at(0), (Args{work.string(), "X", "/b/a.qzm"}));
        }
    }
}

// Descriptors the program inherited or opened without close-on-exec do
// not reach the terminal.
TEST_F(LauncherTest, TerminalInheritsNoDescriptorButTheStandardThree) {
    WriteFile(fakes_ / "xterm", std::string(kFakeTerminal) + "/bin/ls -l /proc/$$/fd/ > \"${0%/*}/fds.record\"\n");
    fs::permissions(fakes_ / "xterm", fs::perms::owner_all);
    const fs::path marker = fakes_ / "inherited";
    WriteFile(marker, "");
    std::vector<int> open;
    for (int i = 0; i < 3; ++i)
        open.push_back(::open(marker.c_str(), O_RDONLY));
    // One far above the others, where a loop up to the lowest free number
    // would stop short.
    open.push_back(fcntl(open.front(), F_DUPFD, 900));
    EXPECT_EQ(StartAndRecord(), Expected(kXterm));
    for (int fd : open)
        close(fd);
    std::string fds;
    ASSERT_TRUE(PollUntil([&] { return (fds = ReadFile(fakes_ / "fds.record")).find(" 2 -> ") != std::string::npos; }));
    EXPECT_EQ(fds.find(marker.string()), std::string::npos) << fds;
}

// Debian's x-terminal-emulator, through the alternatives' links, may be
// xterm, uxterm or lxterm: it then gets xterm's title, size and scrollback.
TEST_F(LauncherTest, XTerminalEmulatorLeadingToXtermGetsItsOptions) {
    TempFolder alternatives{"arkvel-alternatives"};
    TempFolder bin{"arkvel-bin"};
    WriteFile(bin / "lxterm", kFakeTerminal);
    fs::permissions(bin / "lxterm", fs::perms::owner_all);
    fs::create_symlink(bin / "lxterm", alternatives / "x-terminal-emulator");
    fs::create_symlink(alternatives / "x-terminal-emulator", fakes_ / "x-terminal-emulator");
    {
        ScopedCurrentFolder inWork(work_.path());
        MakePlatformLauncher(app_.path().string())->StartRunBat(kJob);
    }
    // The fake records beside the name it was started by.
    const fs::path record = fakes_ / "terminal.record";
    ASSERT_TRUE(PollUntil([&] { return ReadFile(record).ends_with("\n"); }));
    Args expected = Expected(kXterm);
    expected.front() = "x-terminal-emulator";
    EXPECT_EQ(CheckScript(arkvel::testing::ReadRecord(record).at(0)), expected);
}

} // namespace
