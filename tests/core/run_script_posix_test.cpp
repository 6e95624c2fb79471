// The run script against what an attacker or bad luck leaves under its
// name, on real files in a temporary folder.

#include "core/run_script.h"
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>

using namespace arkvel;
using arkvel::testing::ReadFile;
namespace fs = std::filesystem;

namespace {

class RunScriptPosix : public ::testing::Test {
protected:
    arkvel::testing::TempFolder temp_{"arkvel-rs"};
    const fs::path& dir_ = temp_.path();
    arkvel::testing::ScopedCurrentFolder inTemp_{temp_.path()};
};

// Whatever stands under the name "run.bat" is replaced by a new file of
// ours; nothing is written through it.
struct HostileCase {
    const char* name;
    std::function<void(const fs::path& dir)> plant;
    std::function<void(const fs::path& dir)> check;
};

const std::string kVictim = "someone else's file\n";

TEST_F(RunScriptPosix, WhatStandsUnderTheNameIsReplacedNotWrittenThrough) {
    const std::vector<HostileCase> cases{
        {"symbolic link to another file",
         [](const fs::path& dir) {
             std::ofstream(dir / "victim") << kVictim;
             fs::create_symlink(dir / "victim", dir / "run.bat");
         },
         [](const fs::path& dir) { EXPECT_EQ(ReadFile(dir / "victim"), kVictim); }},
        {"hard link to another file",
         [](const fs::path& dir) {
             std::ofstream(dir / "victim") << kVictim;
             fs::create_hard_link(dir / "victim", dir / "run.bat");
         },
         [](const fs::path& dir) {
             EXPECT_EQ(ReadFile(dir / "victim"), kVictim);
             EXPECT_EQ(fs::hard_link_count(dir / "victim"), 1u);
         }},
        {"dangling symbolic link", [](const fs::path& dir) { fs::create_symlink(dir / "planted", dir / "run.bat"); },
         [](const fs::path& dir) { EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "planted"))); }},
        {"named pipe", [](const fs::path& dir) { ASSERT_EQ(mkfifo((dir / "run.bat").c_str(), 0600), 0); },
         [](const fs::path&) {}},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "run.bat");
        fs::remove_all(dir_ / "victim");
        c.plant(dir_);

        // Bounded: a pipe without a reader would hold an open() for good.
        RunScript script;
        auto writing = std::async(std::launch::async, [&] { script.WriteRunBat("cmd"); });
        if (writing.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "writing run.bat hangs";
            close(open((dir_ / "run.bat").c_str(), O_RDONLY | O_NONBLOCK));
            writing.wait();
            continue;
        }
        EXPECT_NO_THROW(writing.get());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "run.bat")));
        EXPECT_EQ(ReadFile(dir_ / "run.bat"), "@ECHO OFF\r\ncmd\r\nPAUSE\r\n");
        c.check(dir_);
    }
}

TEST_F(RunScriptPosix, NewFileGetsReadableModeLessTheUmask) {
    for (const auto& [mask, expected] : {std::pair{022, 0644}, std::pair{077, 0600}, std::pair{002, 0644}}) {
        SCOPED_TRACE(mask);
        const mode_t old = umask(static_cast<mode_t>(mask));
        RunScript script;
        script.WriteRunBat("cmd");
        umask(old);
        struct stat info {};
        ASSERT_EQ(lstat((dir_ / "run.bat").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, static_cast<mode_t>(expected));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "nothing left behind";
}

// Only the very file this run wrote is removed: one put in its place since
// stays.
TEST_F(RunScriptPosix, DeleteLeavesAFileSwappedInSince) {
    RunScript script;
    script.WriteRunBat("cmd");
    std::ofstream(dir_ / "other") << "swapped in";
    fs::rename(dir_ / "other", dir_ / "run.bat");
    script.DeleteRunBat();
    EXPECT_EQ(ReadFile(dir_ / "run.bat"), "swapped in");

    // A link to the file it wrote is not that file either.
    RunScript second;
    second.WriteRunBat("cmd");
    fs::rename(dir_ / "run.bat", dir_ / "kept");
    fs::create_symlink(dir_ / "kept", dir_ / "run.bat");
    second.DeleteRunBat();
    EXPECT_TRUE(fs::is_symlink(dir_ / "run.bat"));
    EXPECT_TRUE(fs::exists(dir_ / "kept"));
}

} // namespace
