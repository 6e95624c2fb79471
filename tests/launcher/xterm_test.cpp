// The whole way on a real terminal: the launcher starts xterm on a virtual
// X display, xterm runs the console interpreter, the interpreter runs
// "run.bat" and the recorder writes what it received.

#include "core/launcher.h"
#include "tests/support/test_support.h"
#include "tests/support/built_programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using arkvel::testing::FindOnPath;
using arkvel::testing::PollUntil;
using arkvel::testing::ReadRecord;
using arkvel::testing::ScopedCurrentFolder;
using arkvel::testing::ScopedEnv;
using arkvel::testing::TempFolder;
using arkvel::testing::VirtualDisplay;

TEST(XtermTest, RunScriptReachesTheRecorderThroughARealTerminal) {
    const auto xvfb = FindOnPath("Xvfb");
    const auto xterm = FindOnPath("xterm");
    const auto xdotool = FindOnPath("xdotool");
    if (!xvfb || !xterm)
        GTEST_SKIP() << "Xvfb or xterm is not installed";

    TempFolder app{"arkvel app"};
    TempFolder work{"arkvel work"};
    TempFolder terminals{"arkvel-terminals"};
    arkvel::testing::CopyProgram(kBuiltConsole, app / "arkvel-console");
    arkvel::testing::CopyProgram(kBuiltRecorder, app / "qzm0969.exe");
    // xterm alone on the search path, so no other installed terminal wins.
    fs::create_symlink(*xterm, terminals / "xterm");

    const std::string recorder = (app / "qzm0969.exe").string();
    const std::string line = "\"" + recorder + "\" X -y \"/tmp/a b.qzm\" \"-tC:\\\\\" \"100%%\"";
    const arkvel::ConsoleJob job{"@ECHO OFF\r\n" + line + "\r\nPAUSE\r\n",
                                 "Arkvel Archiver \xE2\x80\x93 Extract a b.qzm", "Extract /tmp/a b.qzm"};

    VirtualDisplay server(*xvfb);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    ScopedEnv display("DISPLAY", server.display());
    ScopedEnv path("PATH", terminals.path().string());
    ScopedEnv terminal("TERMINAL", std::nullopt);
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", std::nullopt);
    {
        ScopedCurrentFolder inWork(work.path());
        arkvel::MakePlatformLauncher(app.path().string())->StartRunBat(job);
    }

    const fs::path record = app / "qzm0969.record";
    ASSERT_TRUE(PollUntil([&] { return arkvel::testing::ReadFile(record).ends_with("\n"); }, std::chrono::seconds(60)))
        << "the recorder was not run";
    const std::vector<std::string> expected{work.path().string(), "X", "-y", "/tmp/a b.qzm", "-tC:\\", "100%"};
    const auto lines = ReadRecord(record);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], expected);

    // The window carries the job's title.
    if (xdotool) {
        std::string found;
        EXPECT_TRUE(PollUntil([&] {
            found =
                arkvel::testing::RunProcess({xdotool->string(), "search", "--name", "^" + job.title + "$"}, work.path())
                    .output;
            return !found.empty();
        })) << "no window named "
            << job.title;
    }
    // The terminal still waits at PAUSE; ending the X server closes it.
}

} // namespace
