// The bundled archiver, run as a separate process: archives made to write outside the destination.
#include "tests/archiver/archiver_fixture.h"

#include <string>
#include <vector>

namespace archiver_testing {
namespace {

// ---------------------------------------------------------------- hostile archives

TEST_F(ArchiverTest, EntriesLeadingOutOfTheDestinationAreRefusedByName) {
    const std::string absolute = Str(work_ / "abs.txt");
    // Five entries reach outside the destination: the symlink's target is the work folder, and the
    // hard link names "../good.txt". The good entries placed before and after them show that a
    // refusal does not stop the entries that follow.
    WriteCrafted(work_ / "bad.qzm", {{"good.txt", Crafted::File, "fine\n"},
                                     {"../evil.txt", Crafted::File, "x"},
                                     {"sub/../../evil2.txt", Crafted::File, "x"},
                                     {absolute, Crafted::File, "x"},
                                     {"C:\\evil3.txt", Crafted::File, "x"},
                                     {"link", Crafted::Symlink, Str(work_)},
                                     {"hard", Crafted::Hardlink, "../good.txt"},
                                     {"after.txt", Crafted::File, "after\n"}});
    // Runs both layouts: -pn keeps the stored folders, and without it names are flattened. Each
    // layout gets its own destination, so the two snapshots never mix.
    for (const bool keepPaths : {true, false}) {
        SCOPED_TRACE(keepPaths);
        const fs::path dest = work_ / "dest" / (keepPaths ? "pn" : "flat");
        std::vector<std::string> args{"X"};
        if (keepPaths)
            args.push_back("-pn");
        args.insert(args.end(), {Str(work_ / "bad.qzm"), "-t" + Str(dest)});
        const ProcessResult got = Archiver(args);
        // Refusals make the run fail, yet the snapshot below still expects every acceptable entry
        // to have been written.
        EXPECT_NE(got.status, 0);
        // Each refused name must be reported exactly as it is stored, followed by a colon;
        // "C:\\evil3.txt" is not among them.
        for (const std::string& name : {std::string("../evil.txt"), std::string("sub/../../evil2.txt"), absolute,
                                        std::string("link"), std::string("hard")})
            EXPECT_NE(got.output.find("Refused " + name + ":"), std::string::npos) << name << "\n" << got.output;
        // On POSIX a drive letter and '\\' are ordinary characters of a name.
        EXPECT_EQ(Snapshot(dest), (Tree{{"good.txt", Fingerprint("fine\n")},
                                        {"C:\\evil3.txt", Fingerprint("x")},
                                        {"after.txt", Fingerprint("after\n")}}));
    }
    EXPECT_FALSE(fs::exists(work_ / "abs.txt"));
    // From the destination work_/dest/pn, "../evil.txt" would resolve to work_/dest/evil.txt,
    // which is the path checked here.
    EXPECT_FALSE(fs::exists(work_ / "dest" / "evil.txt"));
    // Listing shows such names as they are stored, and an archive made by
    // another tool has no level record.
    const ProcessResult listed = Archiver({"L", Str(work_ / "bad.qzm")});
    // Listing only reads the archive, so the same entries that extraction refused let it succeed.
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("  ../evil.txt\n"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("Cipher: none; compression: zstd, level not recorded."), std::string::npos)
        << listed.output;
    EXPECT_FALSE(fs::exists(work_ / "evil2.txt"));
}

TEST_F(ArchiverTest, AFolderArchivedAsItsContentsExtractsWithoutRefusals) {
    // Made the way tar makes an archive of "." in a folder: the folder
    // itself first, as "./", then everything under "./". Only a file that
    // claims to be the destination has no name to take.
    WriteCrafted(work_ / "contents.qzm", {{"./", Crafted::Folder, ""},
                                          {"./a.txt", Crafted::File, "a\n"},
                                          {"./sub/", Crafted::Folder, ""},
                                          {"./sub/b.txt", Crafted::File, "b\n"},
                                          {".", Crafted::Folder, ""}});
    // The same two layouts as the test above, over names that all begin with "./".
    for (const bool keepPaths : {true, false}) {
        SCOPED_TRACE(keepPaths);
        const fs::path dest = work_ / (keepPaths ? "pn" : "flat");
        std::vector<std::string> args{"X"};
        if (keepPaths)
            args.push_back("-pn");
        args.insert(args.end(), {Str(work_ / "contents.qzm"), "-t" + Str(dest)});
        const ProcessResult got = Archiver(args);
        EXPECT_EQ(got.status, 0) << got.output;
        EXPECT_EQ(got.output.find("Refused"), std::string::npos) << got.output;
        // With -pn, the "./" prefix and the "./" and "." folders leave no trace, and "sub/"
        // remains as a folder. Flattened, both files land at the top and no folder is made.
        EXPECT_EQ(Snapshot(dest),
                  keepPaths
                      ? (Tree{{"a.txt", Fingerprint("a\n")}, {"sub/", "<dir>"}, {"sub/b.txt", Fingerprint("b\n")}})
                      : (Tree{{"a.txt", Fingerprint("a\n")}, {"b.txt", Fingerprint("b\n")}}));
    }
    // A file named "." could only be the destination itself, so it is refused, unlike the folder
    // "." above.
    WriteCrafted(work_ / "odd.qzm", {{".", Crafted::File, "x"}});
    const ProcessResult odd = Archiver({"X", "-pn", Str(work_ / "odd.qzm"), "-t" + Str(work_ / "odd")});
    EXPECT_NE(odd.status, 0);
    EXPECT_NE(odd.output.find("Refused .: it has no name."), std::string::npos) << odd.output;
}

TEST_F(ArchiverTest, ALinkAlreadyInTheDestinationIsNotFollowed) {
    fs::create_directories(work_ / "outside");
    fs::create_directories(work_ / "dest");
    // The link is placed inside the destination before extraction, so the entry below would have
    // to pass through it.
    fs::create_directory_symlink(work_ / "outside", work_ / "dest" / "out");
    WriteCrafted(work_ / "bad.qzm", {{"out/x.txt", Crafted::File, "x"}});
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "bad.qzm"), "-t" + Str(work_ / "dest")});
    EXPECT_NE(got.status, 0);
    EXPECT_NE(got.output.find("Refused out/x.txt"), std::string::npos) << got.output;
    // An empty "outside" shows that x.txt was not written through the link.
    EXPECT_TRUE(fs::is_empty(work_ / "outside"));
}

} // namespace
} // namespace archiver_testing
