// Runs the real console interpreter on real "run.bat" files whose command
// is the recorder, then reads what the recorder received.

#include "tests/support/test_support.h"
#include "tests/support/built_programs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using arkvel::testing::Input;
using arkvel::testing::PtyProcess;
using arkvel::testing::ReadRecord;
using arkvel::testing::RunProcess;
using arkvel::testing::TempFolder;
using arkvel::testing::WriteFile;
using Args = std::vector<std::string>;

// Every expected output here ends with this prompt and a newline, since each script ends in PAUSE
// and each error path still shows the prompt before the console exits.
constexpr const char* kPrompt = "Press any key to continue . . . ";

// Replaces every occurrence of from. The next search starts just past the inserted text, so a
// replacement holding from is not rescanned: Replace("a{x}b{x}", "{x}", "Z") gives "aZbZ".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Gives each test four fresh temporary folders. Two app folders each hold a copy of the recorder,
// one with a space in its name and one without. The work folder holds run.bat, and a separate
// folder serves as the starting directory.
class InterpreterTest : public ::testing::Test {
protected:
    // Both copies keep the same file name, so command lines differ only in the folder, and each
    // copy keeps its own record beside it, which tells which one ran.
    InterpreterTest() {
        arkvel::testing::CopyProgram(kBuiltRecorder, spacedApp_ / "qzm0969.exe");
        arkvel::testing::CopyProgram(kBuiltRecorder, plainApp_ / "qzm0969.exe");
    }

    // "{stub}" stands for the quoted path of a recorder in a folder with a
    // space, "{plain}" for the bare path of one in a folder without.
    std::string Expand(const std::string& line) const {
        // Only the spaced path is quoted, because the space would otherwise split the program
        // name; the plain path stays bare so an unquoted program is also tested.
        return Replace(Replace(line, "{stub}", "\"" + (spacedApp_ / "qzm0969.exe").string() + "\""), "{plain}",
                       (plainApp_ / "qzm0969.exe").string());
    }

    // The console is given the work folder and reads run.bat from it, as the missing-script
    // message shows.
    void WriteScript(const std::string& bytes) { WriteFile(work_ / "run.bat", bytes); }

    // The recorder writes its working folder as the first entry of each record, which is how the
    // tests see that the change of folder happened.
    arkvel::testing::ProcessResult RunConsole(Input input = Input::Empty) {
        // Started from elsewhere: the interpreter must change to the folder.
        return RunProcess({kBuiltConsole, work_.path().string()}, elsewhere_.path(), input);
    }

    // One inner vector per run of that copy: the working folder, then the arguments it received.
    std::vector<std::vector<std::string>> SpacedRecord() const { return ReadRecord(spacedApp_ / "qzm0969.record"); }
    std::vector<std::vector<std::string>> PlainRecord() const { return ReadRecord(plainApp_ / "qzm0969.record"); }

    // The space in this name forces the quoted form that {stub} expands to.
    TempFolder spacedApp_{"arkvel app"};
    TempFolder plainApp_{"arkvel-app"};
    // This name holds a space too, and it appears whole in echoed lines and error messages.
    TempFolder work_{"arkvel work"};
    TempFolder elsewhere_{"arkvel-elsewhere"};
};

// One command line of a script and the arguments the recorder should get, without the working
// folder that the test puts in front.
struct RunCase {
    const char* name;
    std::string command; // with {stub} or {plain}
    Args expected;       // the recorder's arguments
};

// Makes gtest print a failing parameter by its name rather than its raw bytes.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class InterpreterRunTest : public InterpreterTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(InterpreterRunTest, RecorderReceivesTheArgumentsInTheScriptFolder) {
    const RunCase& c = GetParam();
    // With echo off the command line is never shown, so the prompt is the only output expected.
    WriteScript("@ECHO OFF\r\n" + Expand(c.command) + "\r\nPAUSE\r\n");

    const auto result = RunConsole();

    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, std::string(kPrompt) + "\n");
    // The first entry must be the script's folder, even though the console was started in
    // elsewhere_.
    Args expected{work_.path().string()};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    // The template, not the expanded line, tells which recorder copy ran and so which record to
    // read.
    const bool plain = c.command.find("{plain}") != std::string::npos;
    const auto record = plain ? PlainRecord() : SpacedRecord();
    // Exactly one run: the command executed once and nothing else reached this copy.
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0], expected);
}

// Traces: "5%%%%" halves pair by pair to "5%%". The script's "-tC:\\" ends in two backslashes
// before a quote, which arrive as one. Semicolons, pipes, backquotes and "*" arrive untouched, so
// nothing expands them. Empty quotes still give an empty argument, and the multi-byte UTF-8
// operand passes byte for byte.
INSTANTIATE_TEST_SUITE_P(Scripts, InterpreterRunTest,
                         ::testing::Values(RunCase{"QuotedProgramAndOperands",
                                                   R"({stub} C -r "/home/u/my files/a b" "-p/x")",
                                                   {"C", "-r", "/home/u/my files/a b", "-p/x"}},
                                           RunCase{"BareProgram", R"({plain} L "/tmp/x.qzm")", {"L", "/tmp/x.qzm"}},
                                           RunCase{"DoubledPercentArrivesSingle",
                                                   R"({stub} C "100%% sure" "%%PATH%%" 5%%%%)",
                                                   {"C", "100% sure", "%PATH%", "5%%"}},
                                           RunCase{"DoubledTrailingBackslashKeepsOne",
                                                   R"({stub} X "a.qzm" "-tC:\\" "-t/d\\\\")",
                                                   {"X", "a.qzm", R"(-tC:\)", R"(-t/d\\)"}},
                                           RunCase{"EmptyOperandSurvives", R"({stub} C "" x)", {"C", "", "x"}},
                                           RunCase{"ShellCharactersArePlainText",
                                                   R"x({stub} "$(touch nope)" `id` ;&| *)x",
                                                   {"$(touch nope)", "`id`", ";&|", "*"}},
                                           RunCase{"Utf8Operand",
                                                   "{stub} C \"/tmp/\xC3\xA4rger \xE2\x82\xAC\"",
                                                   {"C", "/tmp/\xC3\xA4rger \xE2\x82\xAC"}}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Lines ended by a bare LF run the same as CRLF ones.
TEST_F(InterpreterTest, BareLineFeedsWork) {
    WriteScript("@ECHO OFF\n" + Expand("{stub} L a") + "\nPAUSE\n");
    const auto result = RunConsole();
    EXPECT_EQ(result.output, std::string(kPrompt) + "\n");
    ASSERT_EQ(SpacedRecord().size(), 1u);
    EXPECT_EQ(SpacedRecord()[0], (Args{work_.path().string(), "L", "a"}));
}

// Echo starts on: before the first command the console prints an empty line, then the folder, ">"
// and the line. The @ hides the ECHO OFF line itself, and the second command then runs unshown.
TEST_F(InterpreterTest, EchoShowsCommandLinesUntilSwitchedOff) {
    const std::string shown = Expand("{plain} one");
    WriteScript(shown + "\r\n@ECHO OFF\r\n" + Expand("{plain} two") + "\r\nPAUSE\r\n");

    const auto result = RunConsole();

    EXPECT_EQ(result.output, "\n" + work_.path().string() + ">" + shown + "\n" + kPrompt + "\n");
    const auto record = PlainRecord();
    ASSERT_EQ(record.size(), 2u);
    // Index 1 is the first argument after the working folder, and the order of records shows the
    // order of runs.
    EXPECT_EQ(record[0].at(1), "one");
    EXPECT_EQ(record[1].at(1), "two");
}

// A program that cannot start is named by its unquoted path with the system's error text; the
// script goes on to the next line and the exit status stays 0.
TEST_F(InterpreterTest, ProgramThatCannotStartIsNamedAndTheScriptGoesOn) {
    const fs::path missing = work_ / "no such folder" / "qzm0969.exe";
    WriteScript("@ECHO OFF\r\n\"" + missing.string() + "\" L x\r\n" + Expand("{plain} after") + "\r\nPAUSE\r\n");

    const auto result = RunConsole();

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "The program " + missing.string() + " could not be started: No such file or directory.\n" +
                                 kPrompt + "\n");
    ASSERT_EQ(PlainRecord().size(), 1u);
    EXPECT_EQ(PlainRecord()[0].at(1), "after");
}

// With input closed the PAUSE wait ends instead of hanging, and the run still exits with status 0.
TEST_F(InterpreterTest, PauseEndsOnClosedInput) {
    WriteScript("@ECHO OFF\r\n" + Expand("{plain} x") + "\r\nPAUSE\r\n");
    const auto result = RunConsole(Input::Closed);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, std::string(kPrompt) + "\n");
    EXPECT_EQ(PlainRecord().size(), 1u);
}

// With no run.bat the console exits with status 1, yet the prompt still follows the message.
TEST_F(InterpreterTest, MissingScriptIsReportedAndWaitsForAKey) {
    const auto result = RunConsole();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output,
              "Cannot read " + (work_ / "run.bat").string() + ": No such file or directory.\n" + kPrompt + "\n");
}

// A folder that does not exist fails before any script is read, with status 1 and the same closing
// prompt.
TEST_F(InterpreterTest, MissingFolderIsReported) {
    const std::string gone = (work_ / "gone").string();
    const auto result = RunProcess({kBuiltConsole, gone}, elsewhere_.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "Cannot change to the folder " + gone + ": No such file or directory.\n" + kPrompt + "\n");
}

// A private copy is taken: read once, then removed with its folder, so a
// second console given the same copy runs nothing. The heading comes
// before anything the script shows.
TEST_F(InterpreterTest, PrivateCopyIsTakenOnceAndHeadingComesFirst) {
    TempFolder privateFolder{"arkvel-private"};
    const fs::path copy = privateFolder / "run.bat";
    WriteFile(copy, "@ECHO OFF\r\n" + Expand("{plain} L \"/b/x.qzm\"") + "\r\nPAUSE\r\n");
    // Owner read and write only, so the copy passes the privacy check tested below.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
    // run.bat gets a different operand, so a record of from-run-bat would show that the console
    // read it instead of the copy.
    WriteScript("@ECHO OFF\r\n" + Expand("{plain} from-run-bat") + "\r\nPAUSE\r\n");
    // --script names the copy to run in place of run.bat and --heading a line shown first; the
    // folder argument still comes last and becomes the working folder.
    const Args console{kBuiltConsole, "--script",  copy.string(),   "--title",
                       "T",           "--heading", "List /b/x.qzm", work_.path().string()};

    const auto first = RunProcess(console, elsewhere_.path());
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.output, "List /b/x.qzm\n" + std::string(kPrompt) + "\n");
    ASSERT_EQ(PlainRecord().size(), 1u);
    EXPECT_EQ(PlainRecord()[0], (Args{work_.path().string(), "L", "/b/x.qzm"}));
    EXPECT_FALSE(fs::exists(privateFolder.path())) << "the copy and its folder are removed";

    // Same arguments again: the copy is gone, so reading it fails with status 1.
    const auto second = RunProcess(console, elsewhere_.path());
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(second.output.starts_with("Cannot read " + copy.string() + ": ")) << second.output;
    EXPECT_EQ(PlainRecord().size(), 1u) << "nothing ran twice, and run.bat was not read instead";
}

// A private copy runs only when it and its folder are the user's own and
// closed to others: else another user may have put the folder there, or
// changed the file, and it is neither run nor removed.
TEST_F(InterpreterTest, PrivateCopyOpenToOthersIsRefused) {
    // Each case sets the folder's and the file's permissions and says whether the copy may run.
    struct Case {
        const char* name;
        fs::perms folder;
        fs::perms file;
        bool runs;
    };
    const fs::perms own = fs::perms::owner_all;
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write;
    // Each refused case opens one thing to the group or to others beyond the private layout of the
    // last case; perms::all gives every bit to everyone.
    for (const Case& c : {Case{"folder others may write", fs::perms::all, readWrite, false},
                          Case{"folder others may enter", own | fs::perms::others_exec, readWrite, false},
                          Case{"file others may read", own, readWrite | fs::perms::others_read, false},
                          Case{"file the group may write", own, readWrite | fs::perms::group_write, false},
                          Case{"both private", own, readWrite, true}}) {
        SCOPED_TRACE(c.name);
        TempFolder privateFolder{"arkvel-private"};
        const fs::path copy = privateFolder / "run.bat";
        WriteFile(copy, "@ECHO OFF\r\n" + Expand("{plain} L \"/b/x.qzm\"") + "\r\nPAUSE\r\n");
        fs::permissions(copy, c.file);
        fs::permissions(privateFolder.path(), c.folder);
        // plainApp_ is shared by every iteration, so runs are counted against the total before
        // this one.
        const auto before = PlainRecord().size();

        const auto result =
            RunProcess({kBuiltConsole, "--script", copy.string(), work_.path().string()}, elsewhere_.path());
        if (c.runs) {
            EXPECT_EQ(result.status, 0) << result.output;
            EXPECT_EQ(PlainRecord().size(), before + 1);
            // Skips the refusal checks below, which expect the copy still to exist.
            continue;
        }
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.output, "Cannot read " + copy.string() +
                                     ": it or its folder is not this user's own and closed to others, so it is "
                                     "not run.\n" +
                                     kPrompt + "\n");
        EXPECT_EQ(PlainRecord().size(), before) << "nothing ran";
        EXPECT_TRUE(fs::exists(copy)) << "another's file is left alone";
    }
}

// On a terminal one key press ends the wait, without Enter and unechoed.
TEST_F(InterpreterTest, PauseTakesASingleKeyOnATerminal) {
    WriteScript("@ECHO OFF\r\nPAUSE\r\n");

    // The console runs on a pseudo-terminal, so PAUSE reads from a terminal rather than a pipe.
    PtyProcess console({kBuiltConsole, work_.path().string()});
    ASSERT_TRUE(console.Expect(kPrompt, std::chrono::seconds(20))) << console.Output();
    // Where the prompt ends, so only output after it is searched for an echoed key.
    const std::size_t promptEnd = console.Output().find(kPrompt) + std::string(kPrompt).size();

    console.Send("x");
    const int status = console.Finish(std::chrono::seconds(20));

    // A status of -1 from Finish is taken here as the console still waiting after 20 seconds.
    ASSERT_NE(status, -1) << "a single key did not end PAUSE";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(console.Output().find('x', promptEnd), std::string::npos) << "the key was echoed: " << console.Output();
}

} // namespace
