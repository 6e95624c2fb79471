// The bundled archiver, run as a separate process: existing archives and files: replaced or overwritten only after a yes on
// a terminal.
#include "tests/archiver/archiver_fixture.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace archiver_testing {
namespace {

// ---------------------------------------------------------------- existing files

TEST_F(ArchiverTest, AnExistingArchiveIsNotReplacedWithoutAConsole) {
    WriteFile(work_ / "in" / "a.txt", "new\n");
    WriteFile(work_ / "arc.qzm", "the old archive");
    // Run with no console, so there is nobody to ask, and the old archive must stay.
    const ProcessResult r = Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("already exists"), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(work_ / "arc.qzm"), "the old archive");
    // Nothing half-written may be left beside it.
    EXPECT_FALSE(HasPartFiles(work_));
}

TEST_F(ArchiverTest, ExistingFilesAreSkippedAndReportedWithoutAConsole) {
    WriteFile(work_ / "in" / "a.txt", "new a\n");
    WriteFile(work_ / "in" / "b.txt", "new b\n");
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    WriteFile(work_ / "out" / "a.txt", "kept\n");
    // Without a console, an existing file is skipped rather than overwritten and the run ends
    // nonzero; the report gives the stored name, in/a.txt.
    const ProcessResult r = Archiver({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("Skipped in/a.txt"), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(work_ / "out" / "a.txt"), "kept\n");
    // Files that don't clash are still extracted.
    EXPECT_EQ(ReadFile(work_ / "out" / "b.txt"), "new b\n");
}

// ---------------------------------------------------------------- on a terminal

TEST_F(ArchiverTest, OnATerminalThePassphraseIsAskedTwiceWithoutEcho) {
    WriteFile(work_ / "in" / "a.txt", "secret text\n");
    // Run under a pseudo terminal, where -CC makes the archiver prompt for the passphrase and read
    // it.
    const std::vector<std::string> create{"C", "-CC", Str(work_ / "arc"), Str(work_ / "in")};
    {
        // Three tries, each confirmed wrongly.
        PtyProcess t(ArchiverLine(create));
        // Three mismatched pairs: after the third, the archiver gives up with status 1 and writes
        // no archive.
        for (int attempt = 0; attempt < 3; ++attempt) {
            ASSERT_TRUE(t.Expect("Passphrase: ")) << t.Output();
            t.SendLine("first try");
            ASSERT_TRUE(t.Expect("Passphrase again: ")) << t.Output();
            t.SendLine("second try");
        }
        EXPECT_EQ(t.Finish(), 1);
        EXPECT_NE(t.Output().find("differ"), std::string::npos) << t.Output();
        EXPECT_FALSE(fs::exists(work_ / "arc.qzm"));
    }
    {
        PtyProcess t(ArchiverLine(create));
        ASSERT_TRUE(t.Expect("Passphrase: ")) << t.Output();
        t.SendLine(kPassphrase);
        ASSERT_TRUE(t.Expect("Passphrase again: ")) << t.Output();
        t.SendLine(kPassphrase);
        EXPECT_EQ(t.Finish(), 0) << t.Output();
        // The passphrase was typed at the terminal, so its absence from the output shows that echo
        // was off.
        EXPECT_EQ(t.Output().find(kPassphrase), std::string::npos) << t.Output();
    }
    // Extraction asks only once, with no confirmation.
    PtyProcess t(ArchiverLine({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}));
    ASSERT_TRUE(t.Expect("Passphrase: ")) << t.Output();
    t.SendLine(kPassphrase);
    EXPECT_EQ(t.Finish(), 0) << t.Output();
    EXPECT_EQ(t.Output().find(kPassphrase), std::string::npos) << t.Output();
    EXPECT_EQ(ReadFile(work_ / "out" / "a.txt"), "secret text\n");
}

TEST_F(ArchiverTest, OnATerminalAnArchiveIsReplacedOnlyAfterYes) {
    WriteFile(work_ / "in" / "a.txt", "new\n");
    WriteFile(work_ / "arc.qzm", "the old archive");
    WriteFile(work_ / "arc.qzm.002", "its second volume");
    // "n" comes first, so the "y" pass still finds the old archive. Each pass checks the status,
    // the archive's content and whether its second volume, arc.qzm.002, survived.
    for (const auto& [answer, replaced] : {std::pair{"n", false}, std::pair{"y", true}}) {
        SCOPED_TRACE(answer);
        PtyProcess t(ArchiverLine({"C", Str(work_ / "arc"), Str(work_ / "in")}));
        ASSERT_TRUE(t.Expect("Replace it? [y/n] ")) << t.Output();
        t.SendLine(answer);
        EXPECT_EQ(t.Finish(), replaced ? 0 : 1) << t.Output();
        EXPECT_EQ(ReadFile(work_ / "arc.qzm") != "the old archive", replaced);
        // Replacing also removes the old second volume, so no stale volume is left beside the new
        // archive.
        EXPECT_EQ(fs::exists(work_ / "arc.qzm.002"), !replaced);
    }
    // The replacement is a readable archive.
    EXPECT_EQ(Archiver({"L", Str(work_ / "arc.qzm")}).status, 0);
}

// The archive being replaced may lie in a source folder, with its volumes
// and a link to it: none of them is stored into the new archive, while
// files whose names merely resemble it are.
TEST_F(ArchiverTest, AnArchiveReplacedInsideItsSourceIsNotStoredIntoItself) {
    WriteFile(work_ / "in" / "a.txt", "kept\n");
    WriteFile(work_ / "in" / "arc.qzm.txt", "kept too\n");
    WriteFile(work_ / "in" / "arc.qzm.2x", "kept as well\n");
    WriteFile(work_ / "in" / "arc.qzm", "the old archive");
    WriteFile(work_ / "in" / "arc.qzm.002", "its second volume");
    fs::create_symlink("arc.qzm", work_ / "in" / "alias");
    // The archive and the source are the same folder, so the old archive, its volume and the alias
    // all lie among the files to store.
    PtyProcess t(ArchiverLine({"C", Str(work_ / "in" / "arc"), Str(work_ / "in")}));
    ASSERT_TRUE(t.Expect("Replace it? [y/n] ")) << t.Output();
    t.SendLine("y");
    EXPECT_EQ(t.Finish(), 0) << t.Output();
    const ProcessResult listed = Archiver({"L", Str(work_ / "in" / "arc.qzm")});
    ASSERT_EQ(listed.status, 0) << listed.output;
    // The 3 files are a.txt and the two look-alike names; the one folder is in/.
    EXPECT_NE(listed.output.find("total in 3 files and 1 folder"), std::string::npos) << listed.output;
    for (const char* kept : {"in/a.txt", "in/arc.qzm.txt", "in/arc.qzm.2x"})
        EXPECT_NE(listed.output.find(kept), std::string::npos) << kept << "\n" << listed.output;
    // The leading spaces, and the newline after in/arc.qzm, keep these from matching inside
    // in/arc.qzm.txt or other longer names.
    for (const char* left : {"  in/arc.qzm\n", "  in/arc.qzm.002", "  in/alias"})
        EXPECT_EQ(listed.output.find(left), std::string::npos) << left << "\n" << listed.output;
}

// One run of answers: each prompt is expected in order, and the answer typed to it is sent back.
// The final content of a.txt to d.txt is compared, along with the exit status.
struct OverwriteCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> dialogue; // file asked about, answer
    std::string expected;                                      // per file a..d: N new, O old
    int status;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.label; }

class Overwrite : public ArchiverTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(Overwrite, OnATerminalEachExistingFileIsAskedAbout) {
    const OverwriteCase& c = GetParam();
    const std::string names = "abcd";
    for (char n : names) {
        WriteFile(work_ / "in" / (std::string(1, n) + ".txt"), "new\n");
        WriteFile(work_ / "out" / (std::string(1, n) + ".txt"), "old\n");
    }
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    PtyProcess t(ArchiverLine({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}));
    for (const auto& [file, answer] : c.dialogue) {
        // The prompt names the file as it lies in the destination; a prompt that does not come in
        // this order fails the case.
        ASSERT_TRUE(t.Expect(file + " exists. Overwrite? [y]es, [n]o, [a]ll, [q]uit: ")) << t.Output();
        t.SendLine(answer);
    }
    // In "YesNoAll", y on a overwrites it and n on b keeps it, with the case expecting status 1. a
    // on c then overwrites c and d without asking, giving NONN after three questions. In "Quit", q
    // on b stops before anything more is written, so all four stay old.
    EXPECT_EQ(t.Finish(), c.status) << t.Output();
    std::size_t questions = 0;
    // Each search starts one past the last find, so every prompt is counted, including one the
    // dialogue did not expect.
    for (auto at = t.Output().find("Overwrite?"); at != std::string::npos; at = t.Output().find("Overwrite?", at + 1))
        ++questions;
    EXPECT_EQ(questions, c.dialogue.size()) << t.Output();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ReadFile(work_ / "out" / (std::string(1, names[i]) + ".txt")),
                  c.expected[i] == 'N' ? "new\n" : "old\n")
            << names[i];
}

// Each instance is named by its label.
INSTANTIATE_TEST_SUITE_P(
    Answers, Overwrite,
    ::testing::Values(OverwriteCase{"YesNoAll", {{"a.txt", "y"}, {"b.txt", "n"}, {"c.txt", "a"}}, "NONN", 1},
                      OverwriteCase{
                          "YesToEach", {{"a.txt", "y"}, {"b.txt", "y"}, {"c.txt", "y"}, {"d.txt", "y"}}, "NNNN", 0},
                      OverwriteCase{"Quit", {{"a.txt", "n"}, {"b.txt", "q"}}, "OOOO", 1}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace archiver_testing
