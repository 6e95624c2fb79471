/*
 * Checks the run.bat that RunScript writes into the current folder. The tests cover the exact
 * bytes for a line, one line per command before a single PAUSE, replacement on each write, and a
 * delete that touches only the file this object wrote. Raw lines reach the file only through
 * RunScriptSeam, since WriteRunBat takes commands.
 */
#include "core/errors.h"
#include "core/run_script.h"
#include "tests/support/folders.h"
#include "tests/support/run_script_seam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace arkvel;
using arkvel::testing::ReadFile;
namespace fs = std::filesystem;

namespace {

// The program writes only commands, past their checks: no line as given.
template <class Line>
concept WrittenAsGiven = requires(RunScript script, Line line) {
    script.WriteRunBat(line);
};
static_assert(!WrittenAsGiven<std::string>);
static_assert(WrittenAsGiven<Command>);

// Each test runs in a fresh temporary current folder.
class RunScriptFile : public ::testing::Test {
protected:
    // TempCurrentFolder makes its folder current, which is where run.bat lands. dir_ refers into
    // temp_, so it must be declared after it.
    arkvel::testing::TempCurrentFolder temp_{"arkvel-rs"};
    const fs::path& dir_ = temp_.path();
};

TEST(RunScriptBytes, ThreeCrLfLinesAndPercentDoubled) {
    EXPECT_EQ(RunScriptBytes("a b"), "@ECHO OFF\r\na b\r\nPAUSE\r\n");
    // Each % is doubled so a batch interpreter does not expand %PATH% or treat % as a variable.
    // The line is otherwise unchanged, and an empty line still gives three lines.
    EXPECT_EQ(RunScriptBytes(R"(x "C:\100% sure\%PATH%")"), "@ECHO OFF\r\nx \"C:\\100%% sure\\%%PATH%%\"\r\nPAUSE\r\n");
    EXPECT_EQ(RunScriptBytes(""), "@ECHO OFF\r\n\r\nPAUSE\r\n");
}

TEST_F(RunScriptFile, WritesExactBytesInCurrentFolder) {
    RunScript script;
    // A 5000-byte line checks that long lines are written whole.
    const std::string longLine(5000, 'x');
    RunScriptSeam::WriteLine(script, longLine);
    EXPECT_EQ(ReadFile(dir_ / "run.bat"), "@ECHO OFF\r\n" + longLine + "\r\nPAUSE\r\n");
}

TEST_F(RunScriptFile, SeveralCommandsRunInTurnBeforeOnePause) {
    RunScript script;
    const std::vector<Command> commands{BuildTestCommand("/opt/a", "/b/100%.qzm", '/'),
                                        BuildListCommand("/opt/a", "/b", "c.qzm", '/')};
    script.WriteRunBat(commands);
    // Each command becomes the archiver under the folder, a letter and the quoted archive path,
    // with % doubled.
    EXPECT_EQ(ReadFile(dir_ / "run.bat"),
              "@ECHO OFF\r\n/opt/a/qzm0969.exe T \"/b/100%%.qzm\"\r\n/opt/a/qzm0969.exe L \"/b/c.qzm\"\r\nPAUSE\r\n");
}

TEST_F(RunScriptFile, SecondWriteLeavesOnlySecondCommand) {
    RunScript script;
    RunScriptSeam::WriteLine(script, "first command that is rather long");
    // The shorter second write must truncate, so no tail of the first command may remain.
    RunScriptSeam::WriteLine(script, "second");
    EXPECT_EQ(ReadFile(dir_ / "run.bat"), "@ECHO OFF\r\nsecond\r\nPAUSE\r\n");
}

TEST_F(RunScriptFile, DeletesOnlyItsOwnScript) {
    std::ofstream(dir_ / "run.bat") << "user's own";
    RunScript untouched;
    // An object that never wrote leaves an existing run.bat alone.
    untouched.DeleteRunBat();
    EXPECT_EQ(ReadFile(dir_ / "run.bat"), "user's own");

    RunScript script;
    RunScriptSeam::WriteLine(script, "cmd");
    script.DeleteRunBat();
    EXPECT_FALSE(fs::exists(dir_ / "run.bat"));
}

TEST_F(RunScriptFile, DeletingAVanishedScriptIsQuiet) {
    RunScript script;
    RunScriptSeam::WriteLine(script, "cmd");
    fs::remove(dir_ / "run.bat");
    EXPECT_NO_THROW(script.DeleteRunBat());
}

TEST_F(RunScriptFile, AFolderNamedRunBatIsReportedWithFileAndReason) {
    // A folder named run.bat cannot be opened as a file, even by root.
    fs::create_directory(dir_ / "run.bat");
    RunScript script;
    try {
        RunScriptSeam::WriteLine(script, "cmd");
        FAIL() << "expected an error";
    } catch (const ActionError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("run.bat"), std::string::npos) << message;
        EXPECT_NE(message.find(dir_.string()), std::string::npos) << message;
        // The message names run.bat and the folder, and more than a few characters must follow the
        // folder, taken as the reason.
        EXPECT_GT(message.size(), message.find(dir_.string()) + dir_.string().size() + 3) << "a reason follows";
    }
    // After the failed write nothing is ours, so delete leaves the folder, and no temporary file
    // stays beside it.
    script.DeleteRunBat();
    EXPECT_TRUE(fs::is_directory(dir_ / "run.bat"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "nothing left behind";
}

} // namespace
