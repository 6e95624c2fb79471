#include "core/console_title.h"
#include "core/printable.h"

#include <gtest/gtest.h>

#include <string>

using namespace arkvel;

namespace {

TEST(PrintableName, EscapesWhatIsNotTextAndLeavesTextAlone) {
    struct Case {
        std::string bytes;
        std::string shown;
        bool valid;
    };
    const Case cases[] = {
        {"photos.qzm", "photos.qzm", true},
        {"gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x93\xA6",
         "gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x93\xA6",
         true},
        {"a\xFF.txt", "a\\xFF.txt", false},
        {"tab\there", "tab\\x09here", true},
        {"del\x7F", "del\\x7F", true},
        {"cut \xC3", "cut \\xC3", false},                     // sequence cut short at the end
        {"\xC3(", "\\xC3(", false},                           // lead byte without its follower
        {"\xC0\xAF", "\\xC0\\xAF", false},                    // overlong "/"
        {"\xE0\x80\xAF", "\\xE0\\x80\\xAF", false},           // overlong "/", three bytes
        {"\xED\xA0\x80", "\\xED\\xA0\\x80", false},           // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", false},  // above U+10FFFF
        {"\xE2\x82\xACok\x80", "\xE2\x82\xACok\\x80", false}, // a stray follower
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(PrintableName(c.bytes), c.shown);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    }
}

TEST(DescribeCommand, NamesTheActionAndTheArchive) {
    const std::string dash = " \xE2\x80\x93 ";
    struct Case {
        const char* line;
        char sep;
        std::string title;
        std::string heading;
    };
    const Case cases[] = {
        {R"(C:\Tools\qzm0969.exe C  -CB -M2 -U1420 -R  "C:\Backup\photos"  "C:\Pics\a.jpg" "C:\Pics\b.jpg")", '\\',
         "Arkvel Archiver" + dash + "Create photos.qzm", R"(Create C:\Backup\photos.qzm)"},
        {R"(/opt/a/qzm0969.exe C  "/b/Photos.QZM" "/src")", '/', "Arkvel Archiver" + dash + "Create Photos.QZM",
         "Create /b/Photos.QZM"},
        {R"("C:\My Tools\qzm0969.exe" X -pn "C:\Backup\photos.qzm" "-tC:\\")", '\\',
         "Arkvel Archiver" + dash + "Extract photos.qzm", R"(Extract C:\Backup\photos.qzm)"},
        {R"(/a/qzm0969.exe X "/b/x y.qzm")", '/', "Arkvel Archiver" + dash + "Extract x y.qzm", "Extract /b/x y.qzm"},
        {R"(/a/qzm0969.exe L "/b/list.qzm")", '/', "Arkvel Archiver" + dash + "List list.qzm", "List /b/list.qzm"},
        {R"(C:\T\qzm0969.exe T "C:\B\t.qzm")", '\\', "Arkvel Archiver" + dash + "Test t.qzm", R"(Test C:\B\t.qzm)"},
        // A target typed as a folder with a trailing backslash keeps one.
        {R"(C:\T\qzm0969.exe C  "C:\B\\" "C:\src")", '\\', "Arkvel Archiver" + dash + "Create .qzm",
         R"(Create C:\B\.qzm)"},
        {"/a/qzm0969.exe L \"/b/\xFF.qzm\"", '/', "Arkvel Archiver" + dash + "List \xFF.qzm", "List /b/\xFF.qzm"},
        // Anything else keeps the program's name alone.
        {"", '/', "Arkvel Archiver", ""},
        {"/a/qzm0969.exe Z \"/b/x.qzm\"", '/', "Arkvel Archiver", ""},
        {"/a/qzm0969.exe L", '/', "Arkvel Archiver", ""},
        {"/a/qzm0969.exe L \"/b/x.qzm", '/', "Arkvel Archiver", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ConsoleCaption caption = DescribeCommand(c.line, c.sep);
        EXPECT_EQ(caption.title, c.title);
        EXPECT_EQ(caption.heading, c.heading);
    }
}

} // namespace
