/*
 * Checks the pieces the console uses to read a script. Raw bytes are split into lines, and each
 * line is classified as blank, an echo switch, a pause or a command, with its @ prefix noted and
 * stripped. A command is split into the arguments a C program would receive, and doubled percent
 * signs are turned back into single ones. Each check compares a pure function's result with a
 * table of expected values.
 */
#include "console/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace arkvel::console;
using Args = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string line;
    Args expected;
};

// Lets gtest name a failing case by its name field instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

// The split result must equal the expected argument list exactly, empty arguments included.
TEST_P(SplitCommandLineTest, GivesTheArgumentsACProgramReceives) {
    EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().expected);
}

// Outside the program name, 2n backslashes before a quote give n backslashes and the quote toggles
// quoting, while 2n+1 give n and a literal quote; in \\\"c the three give one backslash and a
// quote. Backslashes not before a quote stay. Inside quotes a doubled quote gives one literal
// quote and quoting goes on, while outside it opens and closes at once, giving nothing. Percent
// signs are left for UndoPercentDoubling.
INSTANTIATE_TEST_SUITE_P(
    Rules, SplitCommandLineTest,
    ::testing::Values(
        SplitCase{"Empty", "", {}}, SplitCase{"OnlyBlanks", " \t ", {}},
        SplitCase{"BlanksSeparate", "prog  a\tb   c ", {"prog", "a", "b", "c"}},
        SplitCase{"QuotedProgramWithSpace", R"("/opt/my app/qzm0969.exe" L x)", {"/opt/my app/qzm0969.exe", "L", "x"}},
        // In the program name a backslash escapes nothing: the quote after it
        // still ends the quoting.
        SplitCase{"ProgramBackslashBeforeQuote", R"("C:\dir\"x y)", {R"(C:\dir\x)", "y"}},
        SplitCase{"ProgramQuotesToggleMidword", R"(a"b c"d e)", {"ab cd", "e"}},
        SplitCase{"QuotedOperandWithSpace", R"(p "a b" c)", {"p", "a b", "c"}},
        SplitCase{"QuotesJoinWithNeighbours", R"(p -o"x y"z)", {"p", "-ox yz"}},
        SplitCase{"EmptyQuotedOperand", R"(p "" b)", {"p", "", "b"}},
        SplitCase{"EmptyQuotedOperandAtEnd", R"(p "")", {"p", ""}},
        SplitCase{"BackslashesWithoutQuoteStay", R"(p a\\b\c d\)", {"p", R"(a\\b\c)", R"(d\)"}},
        SplitCase{"DoubledTrailingBackslashInQuotes", R"(p "-tC:\\" next)", {"p", R"(-tC:\)", "next"}},
        SplitCase{"FourBackslashesBeforeQuote", R"(p "\\server\\\\")", {"p", R"(\\server\\)"}},
        SplitCase{"OddBackslashesGiveLiteralQuote", R"(p a\"b \\\"c)", {"p", R"(a"b)", R"(\"c)"}},
        SplitCase{"EscapedQuoteInsideQuotes", R"(p "a \" b")", {"p", R"(a " b)"}},
        SplitCase{"DoubledQuoteInsideQuotesStaysQuoted", R"(p "a""b c" d)", {"p", R"(a"b c)", "d"}},
        SplitCase{"DoubledQuoteOutsideQuotesIsEmpty", R"(p a""b)", {"p", "ab"}},
        SplitCase{"UnclosedQuoteRunsToEnd", R"(p "a b)", {"p", "a b"}},
        SplitCase{"NoPercentHandling", "p 100%% %x%", {"p", "100%%", "%x%"}},
        SplitCase{"Utf8PassesThrough", "p \"\xC3\xA4 \xE2\x82\xAC\"", {"p", "\xC3\xA4 \xE2\x82\xAC"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Pairs are taken left to right, so "%%%" gives one percent from the pair and keeps the last one,
// and a lone percent stays as it is.
TEST(UndoPercentDoublingTest, TurnsEachPairIntoOnePercent) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},       {"no percent", "no percent"}, {"100%%", "100%"}, {"%%%%", "%%"}, {"%%%", "%%"},
        {"a%b", "a%b"}, {"%%x%%y%%", "%x%y%"},        {"%", "%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UndoPercentDoubling(c.in), c.out) << "input: " << c.in;
}

// A final line with no line end still counts, an empty line between two ends is kept, and empty
// input gives no lines at all.
TEST(SplitScriptLinesTest, AcceptsCrLfAndBareLf) {
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"@ECHO OFF\r\ncmd a\r\nPAUSE\r\n", {"@ECHO OFF", "cmd a", "PAUSE"}},
        {"@ECHO OFF\ncmd a\nPAUSE\n", {"@ECHO OFF", "cmd a", "PAUSE"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\n\r\nthree\n", {"one", "", "three"}},
        // Only the CR of a line end goes; one inside a line stays.
        {"a\rb\r\n", {"a\rb"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitScriptLines(c.bytes), c.lines);
}

// Keywords match in any letter case and only as whole words, so PAUSED and a quoted PAUSE are
// commands. Leading blanks and an @ are dropped from text, with the @ setting quiet and blanks
// after it dropped too. Inner and trailing blanks stay, and a blank-only line has empty text.
TEST(ClassifyLineTest, TellsKeyWordsFromCommands) {
    const struct {
        std::string line;
        LineKind kind;
        bool quiet;
        std::string text;
    } cases[] = {
        {"", LineKind::Blank, false, ""},
        {" \t", LineKind::Blank, false, ""},
        {"@ECHO OFF", LineKind::EchoOff, true, "ECHO OFF"},
        {"@echo  off ", LineKind::EchoOff, true, "echo  off "},
        {"ECHO OFF", LineKind::EchoOff, false, "ECHO OFF"},
        {"echo on", LineKind::EchoOn, false, "echo on"},
        {"PAUSE", LineKind::Pause, false, "PAUSE"},
        {"  pause", LineKind::Pause, false, "pause"},
        {"@ PAUSE", LineKind::Pause, true, "PAUSE"},
        {"ECHOOFF", LineKind::Command, false, "ECHOOFF"},
        {"PAUSED", LineKind::Command, false, "PAUSED"},
        {"/opt/a/qzm0969.exe L x.qzm", LineKind::Command, false, "/opt/a/qzm0969.exe L x.qzm"},
        {"@/bin/true", LineKind::Command, true, "/bin/true"},
        {"\"PAUSE\"", LineKind::Command, false, "\"PAUSE\""},
    };
    for (const auto& c : cases) {
        const ScriptLine line = ClassifyLine(c.line);
        EXPECT_EQ(line.kind, c.kind) << "line: " << c.line;
        EXPECT_EQ(line.quiet, c.quiet) << "line: " << c.line;
        EXPECT_EQ(line.text, c.text) << "line: " << c.line;
    }
}

} // namespace
