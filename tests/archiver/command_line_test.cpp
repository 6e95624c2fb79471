// The bundled archiver, run as a separate process: bad command lines, named and writing nothing.
#include "tests/archiver/archiver_fixture.h"
#include "core/printable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace archiver_testing {
namespace {

// ---------------------------------------------------------------- bad command lines

// The archiver names what it was given as the front end names it in its
// messages: the same escapes, upper case, for the same bytes.
TEST_F(ArchiverTest, NamesAreEscapedAsTheFrontEndEscapesThem) {
    // Each word begins with Q, so it is an unknown command, and carries bytes the front end
    // escapes. The expected name comes from the same PrintableName call rather than being written
    // out, so the test checks that both sides agree, not one spelling.
    for (const std::string word : {"Q\xFF", "Q\x01x", "Q\x7F", "Q\xC2\x85", "Q\xC3\xBC", "Q\xE2\x82"}) {
        const ProcessResult r = Archiver({word});
        // Status 2 is what every malformed command line gets in the table of the next test, and an
        // unknown command is one of them.
        EXPECT_EQ(r.status, 2);
        const std::string named = "Unknown command " + arkvel::PrintableName(word) + ":";
        EXPECT_NE(r.output.find(named), std::string::npos) << named << "\n" << r.output;
    }
}

// One refused command line. It holds the arguments with {w} and {s} still unfilled and the
// expected exit status. That status is 2 where the line itself is malformed and 1 where it parses
// but names something unusable. It also holds a piece of the one line the archiver must print.
struct BadLine {
    std::vector<std::string> args; // {w}: the work folder, {s}: a source folder
    int status;
    std::string message;
};

TEST_F(ArchiverTest, BadCommandLinesAreNamedAndWriteNothing) {
    WriteFile(work_ / "src" / "a.txt", "a\n");
    WriteFile(work_ / "notarc.qzm", "just text\n");
    // ok.qzm, whose name was given without the extension, lets the X, L and T cases get past the
    // archive to their operand checks. It is made before the snapshot, so it belongs to the state
    // every case must leave untouched.
    ASSERT_EQ(Archiver({"C", Str(work_ / "ok"), Str(work_ / "src")}).status, 0);
    const std::vector<BadLine> cases = {
        {{}, 2, "Usage:"},
        {{"Q"}, 2, "Unknown command Q"},
        {{"C"}, 2, "No archive name given"},
        {{"C", "-R"}, 2, "No archive name given"},
        {{"C", "{w}/new"}, 2, "No source given"},
        {{"C", "-CB", "-R", "{w}/new"}, 2, "No source given"},
        {{"C", "-U", "{w}/new", "{s}"}, 2, "-U needs a positive number"},
        {{"C", "-U0", "{w}/new", "{s}"}, 2, "at least 1 KiB"},
        {{"C", "-U12x", "{w}/new", "{s}"}, 2, "not a positive whole number"},
        {{"C", "-CZ", "{w}/new", "{s}"}, 2, "Unknown switch -CZ"},
        {{"C", "-M4", "{w}/new", "{s}"}, 2, "Unknown switch -M4"},
        {{"C", "", "{s}"}, 2, "archive name is empty"},
        {{"C", "{w}/new", "{w}/missing"}, 1, "The source {w}/missing does not exist"},
        {{"C", "{w}/nofolder/new", "{s}"}, 1, "The folder {w}/nofolder for the archive does not exist"},
        {{"C", "{w}/", "{s}"}, 1, "names a folder"},
        {{"C", "{w}/new", "{s}", "{s}"}, 1, "Two sources would be stored under the same name src"},
        {{"C", "-CA", "{w}/new", "{s}"}, 1, "No passphrase was given"},
        {{"X"}, 2, "No archive given"},
        {{"X", "-pn"}, 2, "No archive given"},
        {{"X", "{w}/ok.qzm", "-t"}, 2, "-t needs a folder"},
        {{"X", "-q", "{w}/ok.qzm"}, 2, "Unknown switch -q"},
        {{"X", "{w}/ok.qzm", "{w}/ok.qzm"}, 2, "Unexpected operand"},
        {{"X", "{w}/none.qzm", "-t{w}/dest"}, 1, "The archive {w}/none.qzm does not exist"},
        {{"X", "{w}/notarc.qzm", "-t{w}/dest"}, 1, "is not an archive"},
        {{"L"}, 2, "No archive given"},
        {{"L", "{w}/ok.qzm", "{w}/ok.qzm"}, 2, "Unexpected operand"},
        {{"L", "{w}/none.qzm"}, 1, "does not exist"},
        {{"T"}, 2, "No archive given"},
        {{"T", "{w}/ok.qzm", "{w}/ok.qzm"}, 2, "Unexpected operand"},
        {{"T", "{w}/notarc.qzm"}, 1, "is not an archive"},
    };
    // Replaces every {w} with the work folder and every {s} with work/src, searching again from
    // the start after each replacement; "{w}/nofolder/new" becomes the work path followed by
    // "/nofolder/new". Messages are filled too, so expected paths match what the archiver prints.
    const auto fill = [&](std::string s) {
        for (const auto& [key, value] :
             {std::pair{std::string("{w}"), Str(work_)}, std::pair{std::string("{s}"), Str(work_ / "src")}})
            for (auto at = s.find(key); at != std::string::npos; at = s.find(key))
                s.replace(at, key.size(), value);
        return s;
    };
    const Tree before = Snapshot(work_);
    for (const auto& c : cases) {
        std::vector<std::string> args;
        for (const auto& a : c.args)
            args.push_back(fill(a));
        // The filled arguments are printed with any failure, to tell which case broke.
        SCOPED_TRACE(::testing::PrintToString(args));
        const ProcessResult r = Archiver(args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(fill(c.message)), std::string::npos) << r.output;
        if (!args.empty()) {
            // Every refusal fits on one line; the bare call with no arguments, which prints the
            // usage, is exempt.
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        }
        // Compared after every case rather than once at the end, so the first case that writes or
        // removes anything in the work folder is the one named.
        EXPECT_EQ(Snapshot(work_), before);
    }
}

} // namespace
} // namespace archiver_testing
