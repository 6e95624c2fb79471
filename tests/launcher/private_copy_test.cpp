// The run script's private copy on its own: where it goes, what it holds,
// who may open it, and when it goes away.

#include "core/private_copy_posix.h"
#include "tests/support/test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using arkvel::PrivateCopy;
using arkvel::testing::ReadFile;
using arkvel::testing::ScopedEnv;
using arkvel::testing::TempFolder;

class PrivateCopyTest : public ::testing::Test {
protected:
    TempFolder runtime_{"arkvel-runtime"};
    ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR", runtime_.path().string()};
};

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The exact bytes (CR LF, a NUL, bytes that are no text), in run.bat in a
// fresh folder of its own below the private base, the folder open to the
// user alone and the file readable by the user alone.
TEST_F(PrivateCopyTest, HoldsTheExactBytesWhereOnlyTheUserCanOpenThem) {
    const std::string bytes("@ECHO OFF\r\nx L \"/b/\xFF\0.qzm\"\r\nPAUSE\r\n", 32);
    const PrivateCopy copy(bytes);
    const fs::path file = copy.file();
    EXPECT_EQ(file.filename(), "run.bat");
    EXPECT_EQ(file.parent_path(), fs::path(copy.folder()));
    EXPECT_EQ(file.parent_path().parent_path(), runtime_.path());
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_FALSE(copy.Taken());

    // Two copies never share a folder.
    const PrivateCopy second(bytes);
    EXPECT_NE(second.folder(), copy.folder());
}

// Taken once the console removed the file; the owner removes what is left
// when it lets go, unless it keeps the copy for a console still to come.
TEST_F(PrivateCopyTest, GoesWithItsOwnerUnlessKeptOrTaken) {
    std::string file;
    {
        const PrivateCopy copy("line\r\n");
        file = copy.file();
    }
    EXPECT_FALSE(fs::exists(fs::path(file).parent_path())) << "left behind";

    {
        PrivateCopy copy("line\r\n");
        file = copy.file();
        copy.Keep();
    }
    EXPECT_EQ(ReadFile(file), "line\r\n");
    fs::remove_all(fs::path(file).parent_path());

    {
        const PrivateCopy copy("line\r\n");
        ASSERT_EQ(unlink(copy.file().c_str()), 0);
        EXPECT_TRUE(copy.Taken());
        file = copy.file();
    }
    EXPECT_FALSE(fs::exists(fs::path(file).parent_path()));
}

// A runtime folder open to others is passed over for the next candidate
// that nobody else controls.
TEST_F(PrivateCopyTest, PassesOverAFolderOpenToOthers) {
    TempFolder open{"arkvel-open"};
    fs::permissions(open.path(), fs::perms::all);
    TempFolder temporary{"arkvel-tmp"};
    ScopedEnv runtime("XDG_RUNTIME_DIR", open.path().string());
    ScopedEnv tmpdir("TMPDIR", temporary.path().string());
    EXPECT_EQ(arkvel::PrivateBase(), temporary.path().string());
    const PrivateCopy copy("x");
    EXPECT_EQ(fs::path(copy.folder()).parent_path(), temporary.path());
    EXPECT_TRUE(fs::is_empty(open.path()));
}

} // namespace
