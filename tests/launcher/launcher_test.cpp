// The launcher against fake terminal emulators: shell scripts on a search
// path of their own that write down the argument list they were given.

#include "core/errors.h"
#include "core/launcher.h"
#include "tests/support/test_support.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using arkvel::ActionError;
using arkvel::MakePlatformLauncher;
using arkvel::testing::ReadFile;
using arkvel::testing::ScopedCurrentFolder;
using arkvel::testing::ScopedEnv;
using arkvel::testing::TempFolder;
using arkvel::testing::WaitUntil;
using arkvel::testing::WriteFile;
using Args = std::vector<std::string>;

// Appends one line to "terminal.record" beside itself: its own name, then
// each argument, separated by TAB.
constexpr const char* kFakeTerminal = R"(#!/bin/sh
line=${0##*/}
for arg in "$@"; do line="$line	$arg"; done
printf '%s\n' "$line" >> "${0%/*}/terminal.record"
)";

// The fall-back list after the desktop's own terminal, in order, with the
// arguments each gets before the command.
const std::vector<Args> kFallbacks = {
    {"x-terminal-emulator", "-e"},
    {"gnome-terminal", "--"},
    {"konsole", "-e"},
    {"xfce4-terminal", "-x"},
    {"mate-terminal", "-x"},
    {"tilix", "-e"},
    {"kitty"},
    {"alacritty", "-e"},
    {"foot"},
    {"wezterm", "start", "--"},
    {"qterminal", "-e"},
    {"lxterminal", "-e"},
    {"urxvt", "-T", "Arkvel Archiver", "-e"},
    {"xterm", "-T", "Arkvel Archiver", "-e"},
};

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() { arkvel::testing::CopyProgram(ARKVEL_CONSOLE, app_ / "arkvel-console"); }

    void AddFake(const std::string& name) {
        WriteFile(fakes_ / name, kFakeTerminal);
        fs::permissions(fakes_ / name, fs::perms::owner_all);
    }

    // A file that may be run but is no program: starting it fails.
    void AddBroken(const std::string& name) {
        WriteFile(fakes_ / name, "not a program\n");
        fs::permissions(fakes_ / name, fs::perms::owner_all);
    }

    // Starts run.bat from the work folder and returns the argument list the
    // fake terminal received; fails when no fake was started.
    Args StartAndRecord() {
        const fs::path record = fakes_ / "terminal.record";
        fs::remove(record);
        {
            ScopedCurrentFolder inWork(work_.path());
            MakePlatformLauncher(app_.path().string())->StartRunBat();
        }
        // The terminal is started detached: nothing is left for us to reap.
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);

        const bool recorded = WaitUntil([&] {
            const std::string text = ReadFile(record);
            return !text.empty() && text.back() == '\n';
        });
        if (!recorded) {
            ADD_FAILURE() << "no terminal recorded its arguments";
            return {};
        }
        const auto lines = arkvel::testing::ReadRecord(record);
        EXPECT_EQ(lines.size(), 1u);
        return lines.at(0);
    }

    // What a terminal is expected to receive: its lead-in, then the console
    // program and the folder it is to run in.
    Args Expected(Args leadIn) const {
        leadIn.push_back((app_ / "arkvel-console").string());
        leadIn.push_back(work_.path().string());
        return leadIn;
    }

    std::string StartFailure() {
        ScopedCurrentFolder inWork(work_.path());
        try {
            MakePlatformLauncher(app_.path().string())->StartRunBat();
        } catch (const ActionError& error) {
            return error.what();
        }
        ADD_FAILURE() << "StartRunBat did not throw";
        return {};
    }

    TempFolder fakes_{"arkvel-fakes"};
    TempFolder app_{"arkvel app"};
    TempFolder work_{"arkvel work"};
    ScopedEnv path_{"PATH", fakes_.path().string()};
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
        PreferenceCase{"GnomeAmongSeveralDesktops",
                       {"gnome-terminal", "konsole", "x-terminal-emulator"},
                       std::nullopt,
                       "ubuntu:GNOME",
                       {"gnome-terminal", "--"}},
        PreferenceCase{"KdeInAnyCase",
                       {"gnome-terminal", "konsole", "x-terminal-emulator"},
                       std::nullopt,
                       "kde",
                       {"konsole", "-e"}},
        PreferenceCase{"Xfce",
                       {"gnome-terminal", "xfce4-terminal", "x-terminal-emulator"},
                       std::nullopt,
                       "XFCE",
                       {"xfce4-terminal", "-x"}},
        PreferenceCase{"Mate",
                       {"gnome-terminal", "mate-terminal", "x-terminal-emulator"},
                       std::nullopt,
                       "MATE",
                       {"mate-terminal", "-x"}},
        PreferenceCase{
            "Lxqt", {"gnome-terminal", "qterminal", "x-terminal-emulator"}, std::nullopt, "LXQt", {"qterminal", "-e"}},
        PreferenceCase{"Lxde",
                       {"gnome-terminal", "lxterminal", "x-terminal-emulator"},
                       std::nullopt,
                       "LXDE",
                       {"lxterminal", "-e"}},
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
        MakePlatformLauncher(app_.path().string())->StartRunBat();
    }
    const fs::path record = elsewhere / "terminal.record";
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(record).ends_with("\n"); }));
    // The fake writes down its own name without the folder.
    EXPECT_EQ(arkvel::testing::ReadRecord(record).at(0), Expected({"term", "-e"}));
}

// The folder handed on is the current one when the script is started, and a
// relative application folder counts from where the launcher was made.
TEST_F(LauncherTest, FoldersAreHandedOnAbsolute) {
    AddFake("xterm");
    std::unique_ptr<arkvel::Launcher> launcher;
    {
        ScopedCurrentFolder inParent(app_.path().parent_path());
        launcher = MakePlatformLauncher(app_.path().filename().string());
    }
    TempFolder later{"arkvel later"};
    {
        ScopedCurrentFolder inLater(later.path());
        launcher->StartRunBat();
    }
    const fs::path record = fakes_ / "terminal.record";
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(record).ends_with("\n"); }));
    const Args expected{
        "xterm", "-T", "Arkvel Archiver", "-e", (app_ / "arkvel-console").string(), later.path().string()};
    EXPECT_EQ(arkvel::testing::ReadRecord(record).at(0), expected);
}

TEST_F(LauncherTest, NoTerminalFoundNamesEveryOneTried) {
    ScopedEnv terminal("TERMINAL", "myterm");
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "LXDE");
    EXPECT_EQ(StartFailure(),
              "No terminal emulator was found to open the console window; tried xdg-terminal-exec, myterm, "
              "lxterminal, x-terminal-emulator, gnome-terminal, konsole, xfce4-terminal, mate-terminal, tilix, "
              "kitty, alacritty, foot, wezterm, qterminal, urxvt, xterm.");
}

TEST_F(LauncherTest, TerminalThatFailsToStartGivesWayToTheNext) {
    AddBroken("x-terminal-emulator");
    AddFake("xterm");
    EXPECT_EQ(StartAndRecord(), Expected({"xterm", "-T", "Arkvel Archiver", "-e"}));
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

TEST_F(LauncherTest, MissingConsoleProgramIsReported) {
    AddFake("xterm");
    fs::remove(app_ / "arkvel-console");
    EXPECT_EQ(StartFailure(), "The console window cannot be opened because the program " +
                                  (app_ / "arkvel-console").string() + " is missing or cannot be run.");
}

} // namespace
