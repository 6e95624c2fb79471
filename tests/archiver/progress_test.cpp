// The bundled archiver, run as a separate process: the progress line on a terminal, and the summary line of every action.
#include "tests/archiver/archiver_fixture.h"

#include <regex>
#include <string>
#include <vector>

namespace archiver_testing {
namespace {

// ---------------------------------------------------------------- progress and summary

TEST_F(ArchiverTest, ProgressIsShownOnATerminalAndNeverInAPipe) {
    // 8u << 20 is 8,388,608 bytes of random data, which gives the test and extract runs below a
    // sizeable archive to report on.
    WriteFile(work_ / "in" / "r.bin", RandomBytes(8u << 20, 91));
    // Created as "arc"; the archiver appends ".qzm", which is the name the loop below opens.
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    // One line rewritten in place: done of total, percentage, rate, time
    // left, then the name.
    const std::regex line(
        R"(\r\d{1,3}%  [0-9.]+ [KMG]iB of [0-9.]+ [KMG]iB  [0-9.]+ [KMG]iB/s(  \d+:\d\d left)? +in/r\.bin)");
    // Each verb runs twice: once on a pseudo-terminal, where the progress line must appear, and
    // once through a pipe, where it must not.
    for (const char* verb : {"T", "X"}) {
        SCOPED_TRACE(verb);
        std::vector<std::string> args{verb, Str(work_ / "arc.qzm")};
        // Only X writes files, so only X gets a -t target folder.
        if (std::string(verb) == "X")
            args.push_back("-t" + Str(work_ / "out"));
        PtyProcess terminal(ArchiverLine(args));
        EXPECT_EQ(terminal.Finish(), 0) << terminal.Output();
        EXPECT_TRUE(std::regex_search(terminal.Output(), line)) << terminal.Output();
        // The first X run's output is removed so the piped X run does not find existing files.
        // Existing files are skipped with status 1, as the summary test's second X case shows.
        fs::remove_all(work_ / "out");
        const ProcessResult piped = Archiver(args);
        EXPECT_EQ(piped.status, 0) << piped.output;
        // A piped run may contain no carriage return and no rate unit, so no trace of the progress
        // line appears.
        EXPECT_EQ(piped.output.find('\r'), std::string::npos) << piped.output;
        EXPECT_EQ(piped.output.find("iB/s"), std::string::npos) << piped.output;
        fs::remove_all(work_ / "out");
    }
}

TEST_F(ArchiverTest, EveryActionEndsWithASummaryLine) {
    // 10000 + 2 bytes gives the 10002 bytes that every summary below states.
    WriteFile(work_ / "in" / "a.txt", std::string(10000, 'a'));
    WriteFile(work_ / "in" / "b.txt", "b\n");
    const std::string arc = Str(work_ / "arc.qzm");
    const std::string tiny = Str(work_ / "tiny.qzm");
    const std::string out = Str(work_ / "out");
    const std::string in = Str(work_ / "in");
    struct Case {
        std::vector<std::string> args;
        int status;
        // Matched against the whole line with regex_match, so each pattern must cover the line
        // from start to end.
        std::string last; // a regular expression for the last line
    };
    // The cases run in order and share files: C writes arc.qzm for L, T and X, and the second X
    // finds everything the first X extracted.
    const std::vector<Case> cases = {
        {{"C", arc, in},
         0,
         "Created " + arc +
             R"(: 2 files, 1 folder, 10002 bytes, compressed to \d+ bytes \(\d+\.\d%\), in \d+\.\d s; everything stored\.)"},
        // Headers and checksums outweigh 2 bytes: no ratio of 15000%.
        {{"C", tiny, in + "/b.txt"},
         0,
         "Created " + tiny +
             R"(: 1 file, 0 folders, 2 bytes, in an archive of \d+ bytes, larger than its contents, in \d+\.\d s; )"
             R"(everything stored\.)"},
        {{"L", arc},
         0,
         "Listed " + arc + R"(: 2 files, 1 folder, 10002 bytes in \d+ bytes of archive, in \d+\.\d s\.)"},
        {{"T", arc},
         0,
         R"(Everything verified: 2 files, 1 folder, 10002 bytes; cipher none; )" + arc + R"( in \d+\.\d s\.)"},
        {{"X", arc, "-t" + out},
         0,
         "Extracted 2 files \\(10002 bytes\\) from " + arc + " into " + out +
             R"( in \d+\.\d s; everything verified\.)"},
        // Again: both exist now, and input is no console.
        {{"X", arc, "-t" + out},
         1,
         "Extracted 0 files \\(0 bytes\\) from " + arc + " into " + out +
             R"( in \d+\.\d s; 2 entries not extracted: 2 skipped as they exist or a folder has their name\.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const ProcessResult r = Archiver(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        // Trailing newlines are dropped first, so the last non-empty line is taken. For example,
        // "a\nb\n\n" becomes "a\nb", and the line after the last '\n' is "b". With no '\n' left,
        // rfind gives npos, npos + 1 wraps to 0, and the whole text is kept.
        std::string last = r.output;
        while (!last.empty() && last.back() == '\n')
            last.pop_back();
        last = last.substr(last.rfind('\n') + 1);
        EXPECT_TRUE(std::regex_match(last, std::regex(c.last))) << last;
    }
}

} // namespace
} // namespace archiver_testing
