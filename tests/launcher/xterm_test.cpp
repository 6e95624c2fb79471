// The whole way on a real terminal: the launcher starts xterm on a virtual
// X display, xterm runs the console interpreter, the interpreter runs
// "run.bat" and the recording stand-in writes what it received.

#include "launcher.h"
#include "test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using arkvel::testing::ReadRecord;
using arkvel::testing::ScopedCurrentFolder;
using arkvel::testing::ScopedEnv;
using arkvel::testing::TempFolder;
using arkvel::testing::WaitUntil;

std::optional<fs::path> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// An X server of its own on a display number the server picks itself.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& xvfb) {
        int numberPipe[2];
        if (pipe(numberPipe) != 0)
            return;
        fcntl(numberPipe[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(numberPipe[1]);
        const std::string program = xvfb.string();
        std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("-displayfd"),
                                const_cast<char*>(fd.c_str()),      const_cast<char*>("-nolisten"),
                                const_cast<char*>("tcp"),           const_cast<char*>("-screen"),
                                const_cast<char*>("0"),             const_cast<char*>("800x600x24"),
                                nullptr};
        const int error = posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ);
        close(numberPipe[1]);
        if (error != 0) {
            pid_ = -1;
            close(numberPipe[0]);
            return;
        }
        std::string number;
        WaitUntil(
            [&] {
                pollfd ready{numberPipe[0], POLLIN, 0};
                if (poll(&ready, 1, 100) <= 0)
                    return false;
                char c = 0;
                if (read(numberPipe[0], &c, 1) != 1)
                    return true;
                if (c == '\n')
                    return true;
                number += c;
                return false;
            },
            std::chrono::seconds(30));
        close(numberPipe[0]);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
            display_ = ":" + number;
    }

    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when the server did not come up.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(XtermTest, RunScriptReachesTheStandInThroughARealTerminal) {
    const auto xvfb = FindOnPath("Xvfb");
    const auto xterm = FindOnPath("xterm");
    if (!xvfb || !xterm)
        GTEST_SKIP() << "Xvfb or xterm is not installed";

    TempFolder app{"arkvel app"};
    TempFolder work{"arkvel work"};
    TempFolder terminals{"arkvel-terminals"};
    arkvel::testing::CopyProgram(ARKVEL_CONSOLE, app / "arkvel-console");
    arkvel::testing::CopyProgram(ARKVEL_RECORD_ARGS, app / "qzm0969.exe");
    // xterm alone on the search path, so no other installed terminal wins.
    fs::create_symlink(*xterm, terminals / "xterm");

    const std::string standIn = (app / "qzm0969.exe").string();
    arkvel::testing::WriteFile(work / "run.bat", "@ECHO OFF\r\n\"" + standIn +
                                                     "\" X -y \"/tmp/a b.qzm\" \"-tC:\\\\\" \"100%%\"\r\nPAUSE\r\n");

    VirtualDisplay server(*xvfb);
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    ScopedEnv display("DISPLAY", server.display());
    ScopedEnv path("PATH", terminals.path().string());
    ScopedEnv terminal("TERMINAL", std::nullopt);
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", std::nullopt);
    {
        ScopedCurrentFolder inWork(work.path());
        arkvel::MakePlatformLauncher(app.path().string())->StartRunBat();
    }

    const fs::path record = app / "qzm0969.record";
    ASSERT_TRUE(WaitUntil([&] { return arkvel::testing::ReadFile(record).ends_with("\n"); },
                          std::chrono::seconds(60)))
        << "the stand-in was not run";
    const std::vector<std::string> expected{work.path().string(), "X", "-y", "/tmp/a b.qzm", "-tC:\\", "100%"};
    const auto lines = ReadRecord(record);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], expected);
    // The terminal still waits at PAUSE; ending the X server closes it.
}

} // namespace
