// The bundled archiver, run as a separate process: what is stored of the sources: unreadable entries, "." and "..", names
// that are not UTF-8, long and odd names, permissions.
#include "tests/archiver/archiver_fixture.h"

#include <string>
#include <vector>

namespace archiver_testing {
namespace {

// ---------------------------------------------------------------- what is stored

TEST_F(ArchiverTest, AnUnreadableFolderOrFileIsNamedAndTheRestIsStored) {
    // 5 folders of 10 files each give the 50 files the listing must total.
    for (int d = 0; d < 5; ++d)
        for (int f = 0; f < 10; ++f)
            WriteFile(work_ / "in" / ("d" + std::to_string(d)) / ("f" + std::to_string(f) + ".txt"), "x\n");
    // Once locked, this folder, and hidden.txt inside it, cannot be read.
    WriteFile(work_ / "in" / "d0" / "locked" / "hidden.txt", "h\n");
    WriteFile(work_ / "in" / "d3" / "secret.txt", "s\n");
    fs::permissions(work_ / "in" / "d0" / "locked", fs::perms::none);
    fs::permissions(work_ / "in" / "d3" / "secret.txt", fs::perms::none);
    // The unprivileged run has to be able to write arc.qzm into work_.
    fs::permissions(work_, fs::perms::all); // the ordinary user writes the archive here
    ProcessOptions o = ArchiverOptions();
    // A privileged process would read the entries despite their empty modes, so the run drops
    // privileges.
    o.unprivileged = true;
    const ProcessResult made = Archiver({"C", "-R", Str(work_ / "arc"), Str(work_ / "in")}, o);
    // Restores access straight after the run so the locked folder can be cleaned up. secret.txt
    // sits in a readable folder, so it can be removed as it is.
    fs::permissions(work_ / "in" / "d0" / "locked", fs::perms::owner_all);
    // Status 1 means the archive was written but some entries were not stored; both of them must
    // be named.
    EXPECT_EQ(made.status, 1) << made.output;
    EXPECT_NE(made.output.find(Str(work_ / "in" / "d0" / "locked")), std::string::npos) << made.output;
    EXPECT_NE(made.output.find(Str(work_ / "in" / "d3" / "secret.txt")), std::string::npos) << made.output;
    const ProcessResult listed = Archiver({"L", Str(work_ / "arc.qzm")});
    // The 7 folders are in, d0 to d4, and locked itself. Neither secret.txt nor hidden.txt is
    // among the 50 files.
    EXPECT_NE(listed.output.find("total in 50 files and 7 folders"), std::string::npos) << listed.output;
}

TEST_F(ArchiverTest, DotAndDotDotAreStoredUnderTheFoldersName) {
    WriteFile(work_ / "top" / "one.txt", "1\n");
    WriteFile(work_ / "top" / "mid" / "two.txt", "2\n");
    struct Case {
        fs::path cwd;
        std::string source;
        Tree expected;
    };
    // Each source is stored under the real name of the folder it denotes. "." inside mid gives
    // mid/, while "..", "mid/.." and "./" all give top/.
    const std::vector<Case> cases = {
        {work_ / "top" / "mid", ".", {{"mid/", "<dir>"}, {"mid/two.txt", Fingerprint("2\n")}}},
        {work_ / "top" / "mid",
         "..",
         {{"top/", "<dir>"},
          {"top/one.txt", Fingerprint("1\n")},
          {"top/mid/", "<dir>"},
          {"top/mid/two.txt", Fingerprint("2\n")}}},
        {work_ / "top",
         "mid/..",
         {{"top/", "<dir>"},
          {"top/one.txt", Fingerprint("1\n")},
          {"top/mid/", "<dir>"},
          {"top/mid/two.txt", Fingerprint("2\n")}}},
        {work_ / "top",
         "./",
         {{"top/", "<dir>"},
          {"top/one.txt", Fingerprint("1\n")},
          {"top/mid/", "<dir>"},
          {"top/mid/two.txt", Fingerprint("2\n")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        fs::remove(work_ / "arc.qzm");
        fs::remove_all(work_ / "out");
        // The source is relative and resolved against the run's working folder c.cwd.
        const ProcessResult made = Archiver({"C", "-R", Str(work_ / "arc"), c.source}, "", c.cwd);
        ASSERT_EQ(made.status, 0) << made.output;
        // Folders appear in the snapshot as "<dir>".
        const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
        EXPECT_EQ(got.status, 0) << got.output;
        EXPECT_EQ(Snapshot(work_ / "out"), c.expected);
    }
}

TEST_F(ArchiverTest, ANameThatIsNotUtf8IsSkippedByNameAndTheRestStored) {
    WriteFile(work_ / "in" / "good.txt", "g\n");
    // 0xFF and 0xFE never occur in UTF-8, so these names are invalid.
    WriteFile(work_ / "in" / "bad\xff.txt", "b\n");
    // A skipped folder takes everything in it along: inner.txt must not be restored.
    WriteFile(work_ / "in" / "sub\xfe" / "inner.txt", "i\n");
    WriteFile(work_ / "lone\xff.txt", "l\n");
    const ProcessResult made =
        Archiver({"C", "-R", Str(work_ / "arc"), Str(work_ / "in"), Str(work_ / "lone\xff.txt")});
    EXPECT_EQ(made.status, 1) << made.output;
    // The skipped names are reported with their bad bytes shown as uppercase hex escapes.
    for (const char* escaped : {"bad\\xFF.txt", "sub\\xFE", "lone\\xFF.txt"})
        EXPECT_NE(made.output.find(escaped), std::string::npos) << escaped << "\n" << made.output;
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 0) << got.output;
    // Only the readable part of in/ is restored; the lone bad file is not.
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"in/", "<dir>"}, {"in/good.txt", Fingerprint("g\n")}}));
}

// Names Linux accepts: as long as a name may be, and with ':' and '\'.
TEST_F(ArchiverTest, LongNamesAndColonsAndBackslashesRoundTrip) {
    // A name of 241 bytes; the archive name below is 241 bytes plus ".qzm".
    const std::string longName = std::string(241, 'n');
    WriteFile(work_ / "in" / longName, "long\n");
    WriteFile(work_ / "in" / "12:30 notes.txt", "notes\n");
    WriteFile(work_ / "in" / "back\\slash", "slash\n");
    WriteFile(work_ / "in" / "C:" / "x:y", "drive\n");
    const std::string archive = std::string(241, 'a'); // 245 bytes with ".qzm"
    // Runs once plain and once with -CA. The passphrase is sent both times.
    for (const auto& switches : {std::vector<std::string>{}, std::vector<std::string>{"-CA"}}) {
        SCOPED_TRACE(switches.size());
        fs::remove(work_ / (archive + ".qzm"));
        fs::remove_all(work_ / "out");
        std::vector<std::string> create{"C", "-R"};
        create.insert(create.end(), switches.begin(), switches.end());
        create.insert(create.end(), {Str(work_ / archive), Str(work_ / "in")});
        const ProcessResult made = Archiver(create, kPassphrase + "\n");
        ASSERT_EQ(made.status, 0) << made.output;
        const ProcessResult got =
            Archiver({"X", "-pn", Str(work_ / (archive + ".qzm")), "-t" + Str(work_ / "out")}, kPassphrase + "\n");
        EXPECT_EQ(got.status, 0) << got.output;
        // The restored tree must equal the source tree, odd names included.
        EXPECT_EQ(Snapshot(work_ / "out" / "in"), Snapshot(work_ / "in"));
        // No part files may be left next to the long-named archive.
        EXPECT_FALSE(HasPartFiles(work_));
    }
}

TEST_F(ArchiverTest, ExtractedPermissionsFollowTheUmask) {
    // The archive is written directly with fixed modes, so extraction is checked against known
    // stored modes.
    WriteCrafted(work_ / "modes.qzm", {{"rw.txt", Crafted::File, "a", 0666},
                                       {"all.txt", Crafted::File, "b", 06777},
                                       {"ro.txt", Crafted::File, "c", 0444}});
    struct Case {
        int umask;
        std::map<std::string, unsigned> modes;
    };
    // Extracted modes are the stored mode with the umask cleared, and the 06000 bits are never
    // kept. For example, umask 077 turns 0666 into 0600 and 06777 into 0700; umask 022 turns them
    // into 0644 and 0755.
    for (const Case& c : {Case{077, {{"rw.txt", 0600}, {"all.txt", 0700}, {"ro.txt", 0400}}},
                          Case{022, {{"rw.txt", 0644}, {"all.txt", 0755}, {"ro.txt", 0444}}}}) {
        SCOPED_TRACE(c.umask);
        const fs::path out = work_ / ("out" + std::to_string(c.umask));
        ProcessOptions o = ArchiverOptions();
        o.umask = c.umask;
        const ProcessResult got = Archiver({"X", Str(work_ / "modes.qzm"), "-t" + Str(out)}, o);
        EXPECT_EQ(got.status, 0) << got.output;
        for (const auto& [name, mode] : c.modes)
            EXPECT_EQ(static_cast<unsigned>(fs::status(out / name).permissions()), mode) << name;
    }
}

TEST_F(ArchiverTest, ExistingVolumesOfTheNameAreNotReplacedWithoutAConsole) {
    WriteFile(work_ / "in" / "a.txt", "new\n");
    // Each set is a separate pass: a second volume alone, two out of order, and a four-digit
    // suffix.
    const std::vector<std::vector<std::string>> leftovers = {{"n.qzm.002"}, {"n.qzm.003", "n.qzm.002"}, {"n.qzm.0010"}};
    for (const auto& files : leftovers) {
        SCOPED_TRACE(files.front());
        for (const auto& f : files)
            WriteFile(work_ / f, "old " + f);
        const ProcessResult r = Archiver({"C", Str(work_ / "n"), Str(work_ / "in")});
        // With no console to ask, creation fails with status 1 and leaves every existing file
        // untouched.
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("Files of the archive " + Str(work_ / "n.qzm") + " already exist"), std::string::npos)
            << r.output;
        for (const auto& f : files)
            EXPECT_EQ(ReadFile(work_ / f), "old " + f);
        EXPECT_FALSE(fs::exists(work_ / "n.qzm"));
        EXPECT_FALSE(HasPartFiles(work_));
        // The leftovers are removed so the next pass sees only its own.
        for (const auto& f : files)
            fs::remove(work_ / f);
    }
}

// Without -R a folder's subfolders are left out: said once, with how to
// include them, and only when there were any.
TEST_F(ArchiverTest, SubfoldersLeftOutWithoutRAreSaidWithHowToIncludeThem) {
    // "in" has 2 subfolders, "one" has 1 empty subfolder and "flat" has none.
    WriteFile(work_ / "in" / "a.txt", "a\n");
    WriteFile(work_ / "in" / "sub" / "b.txt", "b\n");
    WriteFile(work_ / "in" / "other" / "c.txt", "c\n");
    WriteFile(work_ / "flat" / "d.txt", "d\n");
    WriteFile(work_ / "one" / "e.txt", "e\n");
    fs::create_directories(work_ / "one" / "sub");
    const std::string note = " not included; add -R (\"include subfolders\") to include them.\n";
    struct Case {
        std::vector<std::string> switches;
        std::string source;
        std::string said; // empty: nothing said about subfolders
    };
    // The note uses the singular or the plural by count, and says nothing with -R or when there
    // are no subfolders.
    const std::vector<Case> cases = {
        {{}, "in", "2 subfolders were" + note},
        {{}, "one", "1 subfolder was" + note},
        {{"-R"}, "in", ""},
        {{}, "flat", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + (c.switches.empty() ? "" : " -R"));
        fs::remove(work_ / "arc.qzm");
        std::vector<std::string> create{"C"};
        create.insert(create.end(), c.switches.begin(), c.switches.end());
        create.insert(create.end(), {Str(work_ / "arc"), Str(work_ / c.source)});
        const ProcessResult made = Archiver(create);
        EXPECT_EQ(made.status, 0) << made.output;
        // An empty `said` means no part of the note may appear at all.
        if (c.said.empty()) {
            EXPECT_EQ(made.output.find("not included;"), std::string::npos) << made.output;
        } else {
            EXPECT_NE(made.output.find(c.said), std::string::npos) << made.output;
        }
    }
}

} // namespace
} // namespace archiver_testing
