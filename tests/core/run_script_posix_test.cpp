// The run script against what an attacker or bad luck leaves under its
// name, on real files in a temporary folder.

#include "core/run_script.h"
#include "core/script_file.h"
#include "tests/support/test_support.h"
#include "tests/support/run_script_seam.h"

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
    arkvel::testing::TempCurrentFolder temp_{"arkvel-rs"};
    const fs::path& dir_ = temp_.path();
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
        auto writing = std::async(std::launch::async, [&] { RunScriptSeam::WriteLine(script, "cmd"); });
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
        RunScriptSeam::WriteLine(script, "cmd");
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
    RunScriptSeam::WriteLine(script, "cmd");
    std::ofstream(dir_ / "other") << "swapped in";
    fs::rename(dir_ / "other", dir_ / "run.bat");
    script.DeleteRunBat();
    EXPECT_EQ(ReadFile(dir_ / "run.bat"), "swapped in");

    // A link to the file it wrote is not that file either.
    RunScript second;
    RunScriptSeam::WriteLine(second, "cmd");
    fs::rename(dir_ / "run.bat", dir_ / "kept");
    fs::create_symlink(dir_ / "kept", dir_ / "run.bat");
    second.DeleteRunBat();
    EXPECT_TRUE(fs::is_symlink(dir_ / "run.bat"));
    EXPECT_TRUE(fs::exists(dir_ / "kept"));
}

// The file system hands a freed inode to the next new file at once: the
// user's own run.bat made after ours was deleted may carry our old inode
// number, and is still not ours.
TEST_F(RunScriptPosix, DeleteLeavesTheUsersFileThatGotTheSameInodeNumber) {
    RunScript script;
    RunScriptSeam::WriteLine(script, "cmd");
    struct stat written {};
    ASSERT_EQ(lstat("run.bat", &written), 0);
    fs::remove(dir_ / "run.bat");
    // New files until one gets the freed number; while the program holds
    // its file none does, and the user's file gets a fresh one.
    for (int i = 0; i < 2000; ++i) {
        const fs::path candidate = dir_ / ("new" + std::to_string(i));
        std::ofstream(candidate) << "mine\n";
        struct stat info {};
        ASSERT_EQ(lstat(candidate.c_str(), &info), 0);
        if (info.st_ino == written.st_ino) {
            fs::rename(candidate, dir_ / "run.bat");
            break;
        }
    }
    if (!fs::exists(dir_ / "run.bat"))
        std::ofstream(dir_ / "run.bat") << "mine\n";
    script.DeleteRunBat();
    EXPECT_EQ(ReadFile(dir_ / "run.bat"), "mine\n");
}

// A file renamed over run.bat between the check and the delete stays: the
// file checked is the file deleted. And a file that is not ours goes back
// under its name, unless a new one has taken the name meanwhile.
TEST_F(RunScriptPosix, DeleteRemovesOnlyTheFileItChecked) {
    struct Case {
        const char* name;
        bool ours;                  // whether run.bat is the written file when the delete starts
        const char* renamedOver;    // what is renamed over run.bat once checked, if anything
        const char* expectedRunBat; // run.bat's contents afterwards, or nullptr for none
    };
    for (const Case& c : {Case{"ours, then the user's file renamed over it", true, "user's\n", "user's\n"},
                          Case{"ours, nothing happens", true, nullptr, nullptr},
                          Case{"the user's, nothing happens", false, nullptr, "user's\n"},
                          Case{"the user's, then a new one", false, "newer\n", "newer\n"}}) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path());
        WrittenFile written = ReplaceFileInCurrentFolder("run.bat", "ours\n");
        if (!c.ours) {
            fs::remove(dir_ / "run.bat");
            std::ofstream(dir_ / "run.bat") << "user's\n";
        }
        RemoveFileIfSame("run.bat", written, [&] {
            if (c.renamedOver == nullptr)
                return;
            std::ofstream(dir_ / "swap") << c.renamedOver;
            fs::rename(dir_ / "swap", dir_ / "run.bat");
        });
        if (c.expectedRunBat != nullptr)
            EXPECT_EQ(ReadFile(dir_ / "run.bat"), c.expectedRunBat);
        else
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "run.bat")));
        // Nothing of ours is left; a file of the user's is never lost.
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir_))
            left.push_back(ReadFile(entry.path()));
        EXPECT_EQ(std::count(left.begin(), left.end(), "ours\n"), 0);
        if (!c.ours) {
            EXPECT_EQ(std::count(left.begin(), left.end(), "user's\n"), 1);
        }
    }
}

} // namespace
