/*
 * Checks how raw name bytes are shown and carried. PrintableName escapes what is not valid text or
 * is a control character, and FirstUncarriable finds the first character a command line cannot
 * carry. CaptionFor builds the console's title and heading from commands made by the Build*
 * functions. Each test runs a table of cases under SCOPED_TRACE, so a failure names its case.
 */
#include "core/commands.h"
#include "core/console_title.h"
#include "core/printable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace arkvel;

namespace {

// Valid multi-byte sequences pass untouched. Each byte of an invalid, cut-short, overlong,
// surrogate or out-of-range sequence becomes its own \xHH escape, and control characters are
// escaped too. Only a control character sets control, so a name can be escaped yet still
// carriable, as "a\xFF.txt" is.
TEST(PrintableName, EscapesWhatIsNotTextAndLeavesTextAlone) {
    struct Case {
        std::string bytes;
        std::string shown;
        bool control;
    };
    const Case cases[] = {
        {"photos.qzm", "photos.qzm", false},
        {"gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x93\xA6",
         "gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x93\xA6",
         false},
        {"a\xFF.txt", "a\\xFF.txt", false},
        {"tab\there", "tab\\x09here", true},
        {"del\x7F", "del\\x7F", true},
        {"next\xC2\x85line", "next\\xC2\\x85line", true},     // U+0085, a C1 control
        {"\xC2\xA0nbsp", "\xC2\xA0nbsp", false},              // U+00A0, just past them
        {"cut \xC3", "cut \\xC3", false},                     // sequence cut short at the end
        {"\xC3(", "\\xC3(", false},                           // lead byte without its follower
        {"\xC0\xAF", "\\xC0\\xAF", false},                    // overlong "/"
        {"\xE0\x80\xAF", "\\xE0\\x80\\xAF", false},           // overlong "/", three bytes
        {"\xED\xA0\x80", "\\xED\\xA0\\x80", false},           // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", false},  // above U+10FFFF
        {"\xE2\x82\xACok\x80", "\xE2\x82\xACok\\x80", false}, // a stray follower
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(PrintableName(c.bytes), c.shown);
        // Here FirstUncarriable is checked only for whether it finds something; the OperandRule
        // test checks which character it finds.
        EXPECT_EQ(FirstUncarriable(c.bytes).has_value(), c.control);
    }
}

// One rule for every text on a command line: the builders, the program's
// folder and the target step's name check all name the first character
// that breaks it.
TEST(OperandRule, FindsTheFirstQuoteOrControlCharacter) {
    struct Case {
        std::string bytes;
        std::uint32_t first; // 0: none
    };
    // A double quote counts as well as a control character, and the earlier one wins: in
    // "tab\there \"" the tab comes before the quote. Bytes that are no text are skipped rather
    // than reported, so "\xFF\xFE then \x7F" gives 0x7F.
    const Case cases[] = {
        {"photos.qzm", 0},          {"say \"hi\"\t", '"'},        {"tab\there \"", '\t'},
        {"next\xC2\x85line", 0x85}, {"\xFF\xFE then \x7F", 0x7F}, {"\xC2\xA0nbsp", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PrintableName(c.bytes));
        EXPECT_EQ(std::uint32_t(FirstUncarriable(c.bytes).value_or(0)), c.first);
    }
    // The message quotes the name as PrintableName shows it, so the tab appears as \x09 and the
    // name's own trailing quote sits beside the closing one. A text with nothing to report gives
    // an empty string.
    EXPECT_EQ(UncarriableProblem("tab\there \""),
              "\"tab\\x09here \"\" cannot be passed to the archiver: it contains a control character.");
    EXPECT_EQ(UncarriableProblem("plain"), "");
}

// The title puts the action and the archive's file name after the program name and a separator,
// while the heading gives the action with the full path. Create appends ".qzm" only when the
// target lacks it in any letter case: "photos" becomes "photos.qzm", but "Photos.QZM" stays. List
// joins the folder and the name with sep.
TEST(ConsoleCaption, NamesTheActionAndTheArchive) {
    const std::string dash = " \xE2\x80\x93 ";
    struct Case {
        const char* what;
        Command command;
        char sep;
        std::string title;
        std::string heading;
    };
    const Case cases[] = {
        {"create adds the extension",
         BuildCreateCommand(R"(C:\Tools)", " -CB -M2 -U1420 -R ", R"(C:\Backup\photos)",
                            BuildFileSources(R"(C:\Pics)", {"a.jpg", "b.jpg"}, '\\'), '\\'),
         '\\', "Arkvel Archiver" + dash + "Create photos.qzm", R"(Create C:\Backup\photos.qzm)"},
        {"create keeps an extension typed in any case",
         BuildCreateCommand("/opt/a", "", "/b/Photos.QZM", BuildFolderSource("/src"), '/'), '/',
         "Arkvel Archiver" + dash + "Create Photos.QZM", "Create /b/Photos.QZM"},
        {"extract", BuildExtractCommand(R"(C:\My Tools)", true, R"(C:\Backup\photos.qzm)", false, R"(C:\)", '\\'), '\\',
         "Arkvel Archiver" + dash + "Extract photos.qzm", R"(Extract C:\Backup\photos.qzm)"},
        {"extract a name with a blank", BuildExtractCommand("/a", false, "/b/x y.qzm", true, "", '/'), '/',
         "Arkvel Archiver" + dash + "Extract x y.qzm", "Extract /b/x y.qzm"},
        {"list", BuildListCommand("/a", "/b", "list.qzm", '/'), '/', "Arkvel Archiver" + dash + "List list.qzm",
         "List /b/list.qzm"},
        {"test", BuildTestCommand(R"(C:\T)", R"(C:\B\t.qzm)", '\\'), '\\', "Arkvel Archiver" + dash + "Test t.qzm",
         R"(Test C:\B\t.qzm)"},
        {"a target typed as a folder keeps its separator",
         BuildCreateCommand(R"(C:\T)", "", R"(C:\B\)", BuildFolderSource(R"(C:\src)"), '\\'), '\\',
         "Arkvel Archiver" + dash + "Create .qzm", R"(Create C:\B\.qzm)"},
        {"bytes that are no text pass", BuildListCommand("/a", "/b", "\xFF.qzm", '/'), '/',
         "Arkvel Archiver" + dash + "List \xFF.qzm", "List /b/\xFF.qzm"},
        {"no archive named", BuildCreateCommand("/a", "", "", {}, '/'), '/', "Arkvel Archiver", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A target ending in the separator keeps it and gets just ".qzm". Bytes that are no text
        // go into the caption unescaped. With no archive named, the title is the bare program name
        // and the heading is empty.
        const ConsoleCaption caption = CaptionFor(c.command, c.sep);
        EXPECT_EQ(caption.title, c.title);
        EXPECT_EQ(caption.heading, c.heading);
    }
}

TEST(ConsoleCaption, SeveralArchivesNameTheActionOnce) {
    const std::string dash = " \xE2\x80\x93 ";
    // With several commands the action is named once. The archives follow, joined by ", " in
    // command order, as file names in the title and as full paths in the heading.
    const ConsoleCaption caption =
        CaptionFor(std::vector{BuildOneClickExtractCommand("/a", "/b/x y.qzm", ExtractPlace::Here, '/'),
                               BuildOneClickExtractCommand("/a", "/c/z.qzm", ExtractPlace::Here, '/')},
                   '/');
    EXPECT_EQ(caption.title, "Arkvel Archiver" + dash + "Extract x y.qzm, z.qzm");
    EXPECT_EQ(caption.heading, "Extract /b/x y.qzm, /c/z.qzm");
}

// The user's language says the action: the archives go where its words put
// "%1", and a pattern that lost its "%1" still names them.
TEST(ConsoleCaption, TheActionIsSaidInTheWordsGiven) {
    const std::string dash = " \xE2\x80\x93 ";
    CaptionWords words;
    words.extract = "%1 \xE3\x82\x92\xE5\xB1\x95\xE9\x96\x8B"; // "%1 を展開"
    words.list = "Auflisten";
    const auto extract = std::vector{BuildOneClickExtractCommand("/a", "/b/x.qzm", ExtractPlace::Here, '/'),
                                     BuildOneClickExtractCommand("/a", "/c/z.qzm", ExtractPlace::Here, '/')};
    // The joined names replace "%1", so in these words the action follows the names, in the title
    // and in the heading alike.
    const ConsoleCaption several = CaptionFor(extract, '/', words);
    EXPECT_EQ(several.title, "Arkvel Archiver" + dash + "x.qzm, z.qzm \xE3\x82\x92\xE5\xB1\x95\xE9\x96\x8B");
    EXPECT_EQ(several.heading, "/b/x.qzm, /c/z.qzm \xE3\x82\x92\xE5\xB1\x95\xE9\x96\x8B");
    // The list words have no "%1", so the name is appended after them and a space.
    const ConsoleCaption list = CaptionFor(BuildListCommand("/a", "/b", "l.qzm", '/'), '/', words);
    EXPECT_EQ(list.title, "Arkvel Archiver" + dash + "Auflisten l.qzm");
    EXPECT_EQ(list.heading, "Auflisten /b/l.qzm");
}

} // namespace
