/*
 * Checks byte for byte the command lines built for the archiver program qzm0969.exe, and the
 * refusal of text a line cannot carry. Each case wraps a builder call in a function, and the test
 * calls it and has Render turn the resulting Command into text for comparison. The expected
 * strings fix the layout: program path, a one-letter verb, options copied verbatim, then quoted
 * operands whose closing backslash runs are doubled. A refusal must throw ActionError with a
 * message containing the offending text, where control and non-text bytes show as \xHH escapes.
 */
#include "core/commands.h"
#include "core/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace arkvel;

namespace {

// The separator is passed to every builder and to JoinPath, so Windows-style and POSIX-style lines
// are both checked on any host.
constexpr char kWin = '\\';
constexpr char kPosix = '/';

// build is a function so the builder runs inside the test body, where a throw fails only that case
// and not the registration of the suite.
struct LineCase {
    const char* name;
    std::function<Command()> build;
    std::string expected;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommandLines : public testing::TestWithParam<LineCase> {};

// Render gives the whole line as one string, so spacing and quoting are compared exactly.
TEST_P(CommandLines, ComeOutByteForByte) { EXPECT_EQ(Render(GetParam().build()), GetParam().expected); }

// Program folder for the Windows cases: the program path becomes this plus a backslash plus
// qzm0969.exe, left unquoted since it holds no space.
const std::string kApp = R"(C:\Tools)";

// Extract adds -pn when its first flag is set, and a quoted "-t<destination>" unless extracting to
// the current folder, in which case the destination is dropped from the line.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, CommandLines,
    testing::Values(
        LineCase{"CreateWithOptionsAndFiles",
                 [] {
                     // Create lays out as "C ", the options verbatim, a space, the quoted target,
                     // a space, then each file as a space and its quoted path. So " -CB -M2 -U1420
                     // -R " puts two spaces on each side of the options and two before the first
                     // file, while a folder source is quoted with no extra space.
                     return BuildCreateCommand(kApp, " -CB -M2 -U1420 -R ", R"(C:\Backup\photos)",
                                               BuildFileSources(R"(C:\Pics)", {"a.jpg", "b.jpg"}, kWin), kWin);
                 },
                 R"(C:\Tools\qzm0969.exe C  -CB -M2 -U1420 -R  "C:\Backup\photos"  "C:\Pics\a.jpg" "C:\Pics\b.jpg")"},
        LineCase{
            "CreateFromFolder",
            [] { return BuildCreateCommand(kApp, "", R"(C:\Backup\photos)", BuildFolderSource(R"(C:\Pics)"), kWin); },
            R"(C:\Tools\qzm0969.exe C  "C:\Backup\photos" "C:\Pics")"},
        LineCase{
            "ExtractKeepingPathsToFolder",
            [] { return BuildExtractCommand(kApp, true, R"(C:\Backup\photos.qzm)", false, R"(C:\Restore)", kWin); },
            R"(C:\Tools\qzm0969.exe X -pn "C:\Backup\photos.qzm" "-tC:\Restore")"},
        LineCase{
            "ExtractToCurrentFolder",
            [] { return BuildExtractCommand(kApp, false, R"(C:\Backup\photos.qzm)", true, R"(C:\Ignored)", kWin); },
            R"(C:\Tools\qzm0969.exe X "C:\Backup\photos.qzm")"},
        LineCase{"List", [] { return BuildListCommand(kApp, R"(C:\Backup)", "photos.qzm", kWin); },
                 R"(C:\Tools\qzm0969.exe L "C:\Backup\photos.qzm")"},
        LineCase{"Test", [] { return BuildTestCommand(kApp, R"(C:\Backup\photos.qzm)", kWin); },
                 R"(C:\Tools\qzm0969.exe T "C:\Backup\photos.qzm")"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CommandLines,
    testing::Values(
        LineCase{"EmptyOptionsGiveTwoSpacesAfterVerb",
                 [] { return BuildCreateCommand("/opt/ark", "", "/b/x", {}, kPosix); },
                 R"(/opt/ark/qzm0969.exe C  "/b/x" )"},
        LineCase{"EmptyTargetIsTwoBareQuotes", [] { return BuildCreateCommand("/a", "", "", {}, kPosix); },
                 R"(/a/qzm0969.exe C  "" )"},
        LineCase{"DriveRootTargetDoublesTheBackslash",
                 [] { return BuildCreateCommand(kApp, "", JoinPath(R"(C:\)", "photos", kWin), {}, kWin); },
                 R"(C:\Tools\qzm0969.exe C  "C:\\photos" )"},
        LineCase{"AppFolderAtDriveRoot", [] { return BuildListCommand(R"(C:\)", R"(C:\B)", "a.qzm", kWin); },
                 R"(C:\\qzm0969.exe L "C:\B\a.qzm")"},
        LineCase{"RepeatedSwitchesStayInOrder",
                 [] { return BuildCreateCommand(kApp, " -M1 -M3 -CA -CA", "t", {}, kWin); },
                 R"(C:\Tools\qzm0969.exe C  -M1 -M3 -CA -CA "t" )"},
        LineCase{"NoFilesGiveNoOperand",
                 [] { return BuildCreateCommand(kApp, "", "t", BuildFileSources("C:\\P", {}, kWin), kWin); },
                 R"(C:\Tools\qzm0969.exe C  "t" )"},
        LineCase{"PosixSeparator",
                 [] {
                     // File sources keep the order they are given in, b.txt before a.txt, with no
                     // sorting.
                     return BuildCreateCommand("/usr/lib/arkvel", " -R ", "/home/u/photos",
                                               BuildFileSources("/home/u/p", {"b.txt", "a.txt"}, kPosix), kPosix);
                 },
                 R"(/usr/lib/arkvel/qzm0969.exe C  -R  "/home/u/photos"  "/home/u/p/b.txt" "/home/u/p/a.txt")"},
        // A run of backslashes before a closing quote would escape it under
        // the C runtime's rules: it is doubled so the operand arrives whole.
        LineCase{"NoArchiveChosenKeepsTrailingBackslash",
                 [] { return BuildExtractCommand(kApp, false, JoinPath(R"(C:\Backup)", "", kWin), true, "", kWin); },
                 R"(C:\Tools\qzm0969.exe X "C:\Backup\\")"},
        LineCase{"RootDestination",
                 [] { return BuildExtractCommand(kApp, true, R"(C:\a.qzm)", false, R"(C:\)", kWin); },
                 R"(C:\Tools\qzm0969.exe X -pn "C:\a.qzm" "-tC:\\")"},
        LineCase{"BackslashRunBeforeQuoteDoubledWhole",
                 [] { return BuildCreateCommand(kApp, "", "t", BuildFolderSource(R"(\\server\share\\)"), kWin); },
                 R"(C:\Tools\qzm0969.exe C  "t" "\\server\share\\\\")"},
        LineCase{"InnerBackslashesUntouched",
                 [] { return BuildCreateCommand(kApp, "", "t", BuildFolderSource(R"(C:\a\\b)"), kWin); },
                 R"(C:\Tools\qzm0969.exe C  "t" "C:\a\\b")"},
        LineCase{"AppFolderWithSpaceIsQuoted",
                 [] { return BuildListCommand(R"(C:\Program Files\Arkvel)", R"(C:\B)", "a.qzm", kWin); },
                 R"("C:\Program Files\Arkvel\qzm0969.exe" L "C:\B\a.qzm")"},
        LineCase{"AppFolderWithAmpersandIsQuoted",
                 [] { return BuildListCommand(R"(C:\R&D)", R"(C:\B)", "a.qzm", kWin); },
                 R"("C:\R&D\qzm0969.exe" L "C:\B\a.qzm")"},
        LineCase{"PlainAppFolderStaysUnquoted",
                 [] { return BuildListCommand(R"(D:\tools-1.2\x_y)", R"(C:\B)", "a.qzm", kWin); },
                 R"(D:\tools-1.2\x_y\qzm0969.exe L "C:\B\a.qzm")"},
        LineCase{"TypedTextCopiedAsIs",
                 [] { return BuildCreateCommand(kApp, "", JoinPath(R"(C:\B)", " ", kWin), {}, kWin); },
                 "C:\\Tools\\qzm0969.exe C  \"C:\\B\\ \" "},
        LineCase{"UnicodeNamesPassThrough", [] { return BuildListCommand("/a", "/home/ü", "größe.qzm", kPosix); },
                 R"(/a/qzm0969.exe L "/home/ü/größe.qzm")"},
        LineCase{"AppFolderThatIsNoTextPassesAsBytes",
                 [] { return BuildListCommand("/opt/a\xFF", "/b", "x.qzm", kPosix); },
                 "/opt/a\xFF/qzm0969.exe L \"/b/x.qzm\""}),
    [](const auto& info) { return std::string(info.param.name); });

// One-click extraction: the extract line with "-pn " into the archive's
// own folder or a new one beside it named after it.
INSTANTIATE_TEST_SUITE_P(
    OneClick, CommandLines,
    testing::Values(
        LineCase{"ExtractHere",
                 [] { return BuildOneClickExtractCommand(kApp, R"(C:\Backup\photos.qzm)", ExtractPlace::Here, kWin); },
                 R"(C:\Tools\qzm0969.exe X -pn "C:\Backup\photos.qzm" "-tC:\Backup")"},
        LineCase{"ExtractToFolderNamedAfterTheArchive",
                 [] {
                     // FolderNamedAfter drops the archive's extension and uses the rest as the
                     // folder, so C:\Backup\photos.qzm gives -tC:\Backup\photos. Here uses the
                     // archive's folder alone, which at a drive root is C:\, with its trailing
                     // backslash doubled before the quote.
                     return BuildOneClickExtractCommand(kApp, R"(C:\Backup\photos.qzm)", ExtractPlace::FolderNamedAfter,
                                                        kWin);
                 },
                 R"(C:\Tools\qzm0969.exe X -pn "C:\Backup\photos.qzm" "-tC:\Backup\photos")"},
        LineCase{"ExtractHereAtADriveRoot",
                 [] { return BuildOneClickExtractCommand(kApp, R"(C:\a.qzm)", ExtractPlace::Here, kWin); },
                 R"(C:\Tools\qzm0969.exe X -pn "C:\a.qzm" "-tC:\\")"},
        LineCase{"ExtractToFolderAtADriveRoot",
                 [] { return BuildOneClickExtractCommand(kApp, R"(C:\a.qzm)", ExtractPlace::FolderNamedAfter, kWin); },
                 R"(C:\Tools\qzm0969.exe X -pn "C:\a.qzm" "-tC:\a")"},
        LineCase{"ExtractHereAtTheRoot",
                 [] { return BuildOneClickExtractCommand("/opt/a", "/a.qzm", ExtractPlace::Here, kPosix); },
                 R"(/opt/a/qzm0969.exe X -pn "/a.qzm" "-t/")"},
        LineCase{"OnlyTheLastExtensionGoes",
                 [] {
                     // Only the final extension is removed, whatever its letter case:
                     // my.photos.QZM leaves my.photos.
                     return BuildOneClickExtractCommand("/opt/a", "/h/u/my.photos.QZM", ExtractPlace::FolderNamedAfter,
                                                        kPosix);
                 },
                 R"(/opt/a/qzm0969.exe X -pn "/h/u/my.photos.QZM" "-t/h/u/my.photos")"},
        // The folder would otherwise be the archive's own name.
        LineCase{
            "ANameWithoutExtensionGetsASuffix",
            [] { return BuildOneClickExtractCommand("/opt/a", "/h/.qzm", ExtractPlace::FolderNamedAfter, kPosix); },
            R"(/opt/a/qzm0969.exe X -pn "/h/.qzm" "-t/h/.qzm.extracted")"}),
    [](const auto& info) { return std::string(info.param.name); });

// A builder call that must throw, and the piece of text its message must contain.
struct RefusalCase {
    const char* name;
    std::function<void()> build;
    std::string named; // the text the message must name
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public testing::TestWithParam<RefusalCase> {};

// A builder that returns fails the case, and an exception other than ActionError escapes the
// catch, so gtest reports it as an error.
TEST_P(Refusals, NameTheOffendingText) {
    try {
        GetParam().build();
        FAIL() << "expected a refusal";
    } catch (const ActionError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
    }
}

// Quotes, control bytes and an empty program folder are refused. The named text is the whole
// joined operand, such as /b/x\x0Ay.qzm, or -t/d\x0D with its -t prefix. Controls and non-text
// bytes appear as uppercase \xHH escapes while a quote appears as itself. The empty folder gets
// its own wording instead of a path.
INSTANTIATE_TEST_SUITE_P(
    UncarriableText, Refusals,
    testing::Values(
        RefusalCase{"QuoteInTarget", [] { BuildCreateCommand("/a", "", "/b/x\"y", {}, kPosix); }, "/b/x\"y"},
        RefusalCase{"QuoteInSourceFile",
                    [] {
                        // The first name passes, and the second is the one reported, named with
                        // its folder joined on.
                        BuildFileSources("/p", {"ok", "a\"b"}, kPosix);
                    },
                    "/p/a\"b"},
        RefusalCase{"QuoteInFolderSource", [] { BuildFolderSource("/p/\"q"); }, "/p/\"q"},
        RefusalCase{"NewlineInArchive", [] { BuildExtractCommand("/a", false, "/b/x\ny.qzm", true, "", kPosix); },
                    "/b/x\\x0Ay.qzm"},
        RefusalCase{"CarriageReturnInDestination",
                    [] { BuildExtractCommand("/a", false, "/b/x.qzm", false, "/d\r", kPosix); }, "-t/d\\x0D"},
        // A C1 control, as the target step refuses it in a typed name.
        RefusalCase{"NextLineInFolderSource", [] { BuildFolderSource("/p/a\xC2\x85"); }, "/p/a\\xC2\\x85"},
        RefusalCase{"QuoteInTestedArchive", [] { BuildTestCommand("/a", "/b/x\"y.qzm", kPosix); }, "/b/x\"y.qzm"},
        RefusalCase{"TabInListName", [] { BuildListCommand("/a", "/b", "x\ty.qzm", kPosix); }, "/b/x\\x09y.qzm"},
        RefusalCase{"QuoteInAppFolder", [] { BuildListCommand("/a\"b", "/b", "x.qzm", kPosix); }, "/a\"b"},
        RefusalCase{"EmptyAppFolderNamesNoRootArchiver", [] { BuildListCommand("", "/b", "x.qzm", kPosix); },
                    "the folder holding the program is not known"},
        RefusalCase{"BytesThatAreNoTextAreShownEscaped", [] { BuildListCommand("/a", "/b\xFF", "x\"y.qzm", kPosix); },
                    "\"/b\\xFF/x\"y.qzm\" cannot"},
        RefusalCase{"ControlInOptions", [] { BuildCreateCommand("/a", " -U1\n", "/t", {}, kPosix); }, " -U1\\x0A"},
        // Sources are normally built by the source builders, which check each
        // name; a list put together by hand is checked too.
        RefusalCase{"ControlInHandMadeSources",
                    [] {
                        // A source list given directly as a kind and its paths, without going
                        // through the source builders.
                        BuildCreateCommand("/a", "", "/t", {Sources::Kind::Files, {"/s\x01"}}, kPosix);
                    },
                    "/s\\x01"}),
    [](const auto& info) { return std::string(info.param.name); });

// The destination is not checked when extracting to the current folder, since it is left out of
// the line.
TEST(Refusals, DestinationIsIgnoredWhenExtractingToCurrentFolder) {
    EXPECT_EQ(Render(BuildExtractCommand("/a", false, "/b/x.qzm", true, "/bad\"dest", kPosix)),
              R"(/a/qzm0969.exe X "/b/x.qzm")");
}

// JoinPath always puts the separator between its parts, even after one that already ends in it or
// before an empty name, and refuses nothing; the checks happen when a command is built.
TEST(JoinPath, AddsNoCheckOfItsOwn) {
    EXPECT_EQ(JoinPath(R"(C:\)", "photos", kWin), R"(C:\\photos)");
    EXPECT_EQ(JoinPath(R"(C:\B)", "", kWin), R"(C:\B\)");
    EXPECT_EQ(JoinPath("/", "x", kPosix), "//x");
}

} // namespace
