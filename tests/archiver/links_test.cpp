// The bundled archiver, run as a separate process: links stored as links,
// as tar stores them, and made again as links, safely.
#include "tests/archiver/archiver_fixture.h"

#include <string>
#include <vector>

namespace archiver_testing {
namespace {

// `diff -r --no-dereference`: the same names, contents and link targets.
void ExpectSameTree(const fs::path& made, const fs::path& original) {
    // The `--no-dereference` flag makes diff compare each symlink's target text instead of
    // following it, so a link restored as a copy of its target counts as a difference.
    const ProcessResult r =
        RunProcess({"/usr/bin/diff", "-r", "--no-dereference", Str(made), Str(original)}, ArchiverOptions());
    // Status 0 means the trees matched; otherwise diff's output, naming what differs, is shown
    // with the failure.
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(ArchiverTest, LinksAreStoredAsLinksAndMadeAgainAsLinks) {
    const fs::path in = work_ / "in";
    WriteFile(in / "a.txt", "alpha\n");
    WriteFile(in / "sub" / "b.txt", "beta\n");
    // Link targets are relative and stored as written, so the restored links must carry the same
    // text.
    fs::create_symlink("a.txt", in / "to-file");
    fs::create_directory_symlink("sub", in / "to-folder");
    // The target does not exist: the entry can only be archived as a link, never as the file it
    // points to.
    fs::create_symlink("missing.txt", in / "dangling");
    // Points up out of sub but stays inside in, so extraction must accept it.
    fs::create_symlink("../a.txt", in / "sub" / "up");
    // After these two hard links, a.txt has a link count of 3.
    fs::create_hard_link(in / "a.txt", in / "sub" / "hard.txt");
    fs::create_hard_link(in / "a.txt", in / "hard2.txt");

    const ProcessResult made = Archiver({"C", "-R", Str(work_ / "arc"), Str(in)});
    ASSERT_EQ(made.status, 0) << made.output;
    // 2 files (a.txt, sub/b.txt), 2 folders (in, sub), 6 links (4 symlinks plus 2 hard links), and
    // 11 bytes, which is 6 for "alpha\n" plus 5 for "beta\n". Hard links add no bytes.
    EXPECT_NE(made.output.find(": 2 files, 2 folders, 6 links, 11 bytes"), std::string::npos) << made.output;
    const ProcessResult listed = Archiver({"L", Str(work_ / "arc.qzm")});
    EXPECT_EQ(listed.status, 0) << listed.output;
    // Each line is searched for on its own, so the order of the listing does not matter. Both hard
    // links name in/a.txt as the entry they share.
    for (const char* line :
         {"<link>  ", "  in/to-file -> a.txt\n", "  in/to-folder -> sub\n", "  in/dangling -> missing.txt\n",
          "  in/sub/up -> ../a.txt\n", "  in/hard2.txt (hard link to in/a.txt)\n",
          "  in/sub/hard.txt (hard link to in/a.txt)\n", "total in 2 files, 2 folders and 6 links"})
        EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
    const ProcessResult tested = Archiver({"T", Str(work_ / "arc.qzm")});
    EXPECT_EQ(tested.status, 0) << tested.output;
    EXPECT_NE(tested.output.find("Everything verified: 2 files, 2 folders, 6 links, "), std::string::npos)
        << tested.output;

    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    ASSERT_EQ(got.status, 0) << got.output;
    // The same 11 bytes: the hard links are made again as links, not written out as copies.
    EXPECT_NE(got.output.find("Extracted 2 files and 6 links (11 bytes)"), std::string::npos) << got.output;
    ExpectSameTree(work_ / "out" / "in", in);
    // symlink_status does not follow the link, so a folder copied in place of to-folder would fail
    // here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work_ / "out" / "in" / "to-folder")));
    // All three names (a.txt, sub/hard.txt, hard2.txt) must share one inode again.
    EXPECT_EQ(fs::hard_link_count(work_ / "out" / "in" / "a.txt"), 3u);
    EXPECT_TRUE(fs::equivalent(work_ / "out" / "in" / "a.txt", work_ / "out" / "in" / "sub" / "hard.txt"));

    // A plain archive stays a standard tar: another tool makes the same links.
    fs::create_directories(work_ / "tool");
    const std::string cmd = "bsdtar -xf '" + Str(work_ / "arc.qzm") + "' -C '" + Str(work_ / "tool") + "'";
    // The archive is read by a second tool, so it must be a standard tar; std::system returns 0
    // only when bsdtar exits cleanly.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ExpectSameTree(work_ / "tool" / "in", in);
}

TEST_F(ArchiverTest, LinksLeadingOutOfTheDestinationAreRefusedByName) {
    WriteFile(work_ / "outside" / "secret.txt", "secret\n");
    // hard-mine targets this file, which exists in the destination but comes from no archive, so
    // that link is refused.
    WriteFile(work_ / "dest" / "mine.txt", "mine\n"); // in the destination, but from no archive
    // Entries that escape: abs, up, sub/deep (two levels up from sub) and climb (sub/../..).
    // Entries written through a stored link: dir/through.txt and inside/x.txt. Links that stay
    // inside: inside, sub/ok, dir and hard-good.
    WriteCrafted(work_ / "bad.qzm", {{"good.txt", Crafted::File, "fine\n"},
                                     {"abs", Crafted::Symlink, Str(work_ / "outside")},
                                     {"up", Crafted::Symlink, "../outside"},
                                     {"sub/deep", Crafted::Symlink, "../../outside/secret.txt"},
                                     {"climb", Crafted::Symlink, "sub/../.."},
                                     {"inside", Crafted::Symlink, "good.txt"},
                                     {"sub/ok", Crafted::Symlink, "../good.txt"},
                                     {"dir", Crafted::Symlink, "sub"},
                                     {"dir/through.txt", Crafted::File, "written through the link\n"},
                                     {"inside/x.txt", Crafted::File, "x"},
                                     {"hard-out", Crafted::Hardlink, "../outside/secret.txt"},
                                     {"hard-abs", Crafted::Hardlink, Str(work_ / "outside" / "secret.txt")},
                                     {"hard-mine", Crafted::Hardlink, "mine.txt"},
                                     {"hard-good", Crafted::Hardlink, "good.txt"}});
    const fs::path dest = work_ / "dest";
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "bad.qzm"), "-t" + Str(dest)});
    // Status 1 even though the acceptable entries were still extracted.
    EXPECT_EQ(got.status, 1) << got.output;
    // Each refusal must name its entry.
    for (const char* name :
         {"abs", "up", "sub/deep", "climb", "dir/through.txt", "inside/x.txt", "hard-out", "hard-abs", "hard-mine"})
        EXPECT_NE(got.output.find(std::string("Refused ") + name + ": "), std::string::npos) << name << "\n"
                                                                                             << got.output;
    // Nothing outside the destination was created or changed.
    EXPECT_EQ(Snapshot(work_ / "outside"), (Tree{{"secret.txt", Fingerprint("secret\n")}}));
    // Only the accepted entries and the file that was already there remain.
    EXPECT_EQ(Snapshot(dest), (Tree{{"good.txt", Fingerprint("fine\n")},
                                    {"mine.txt", Fingerprint("mine\n")},
                                    {"hard-good", Fingerprint("fine\n")},
                                    {"inside", "<link>"},
                                    {"dir", "<link>"},
                                    {"sub/", "<dir>"},
                                    {"sub/ok", "<link>"}}));
    // Targets are restored as their relative text.
    EXPECT_EQ(fs::read_symlink(dest / "inside"), "good.txt");
    EXPECT_EQ(fs::read_symlink(dest / "sub" / "ok"), "../good.txt");
    EXPECT_TRUE(fs::equivalent(dest / "hard-good", dest / "good.txt"));
    // A count of 1 shows that hard-mine never linked to this file.
    EXPECT_EQ(fs::hard_link_count(dest / "mine.txt"), 1u);
}

} // namespace
} // namespace archiver_testing
