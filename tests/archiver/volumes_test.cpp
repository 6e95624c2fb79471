// The bundled archiver, run as a separate process: archives split into volumes, and volumes that are missing, stale, odd or
// in the way; times and header bytes out of the ordinary.
#include "tests/archiver/archiver_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace archiver_testing {
namespace {

// ---------------------------------------------------------------- volumes

struct VolumeCase {
    // The case's name; it suffixes the test name and prints for the case.
    const char* label;
    // Put after the C command and before -U64; empty for plain archives, -CB for sealed ones.
    std::vector<std::string> switches;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.label; }

class Volumes : public ArchiverTest, public ::testing::WithParamInterface<VolumeCase> {
protected:
    // Splits a mostly incompressible tree into 64 KiB volumes.
    std::vector<fs::path> MakeVolumes() {
        WriteFile(work_ / "in" / "a.txt", "first\n");
        // 400000 random bytes with seed 11 keep the archive near that size; in volumes of 65536
        // bytes that is at least 7 volumes (400000 / 65536 is about 6.1).
        WriteFile(work_ / "in" / "r.bin", RandomBytes(400000, 11));
        std::vector<std::string> args{"C"};
        args.insert(args.end(), GetParam().switches.begin(), GetParam().switches.end());
        args.insert(args.end(), {"-U64", Str(work_ / "vol"), Str(work_ / "in")});
        // The passphrase line is fed on standard input in both cases.
        const ProcessResult made = Archiver(args, kPassphrase + "\n");
        EXPECT_EQ(made.status, 0) << made.output;
        std::vector<fs::path> volumes{work_ / "vol.qzm"};
        // Counts on from vol.qzm.002 with three-digit suffixes (2 gives ".002", 12 gives ".012")
        // and stops at the first gap.
        for (int i = 2; fs::exists(work_ / ("vol.qzm." + std::string(i < 10 ? "00" : "0") + std::to_string(i))); ++i)
            volumes.push_back(work_ / ("vol.qzm." + std::string(i < 10 ? "00" : "0") + std::to_string(i)));
        return volumes;
    }
};

TEST_P(Volumes, SplitIntoPiecesThatExtractAsOne) {
    const auto volumes = MakeVolumes();
    ASSERT_GE(volumes.size(), 7u);
    for (const auto& v : volumes)
        EXPECT_LE(fs::file_size(v), 64u * 1024) << Str(v);
    const ProcessResult listed = Archiver({"L", Str(volumes[0])}, kPassphrase + "\n");
    EXPECT_EQ(listed.status, 0) << listed.output;
    const ProcessResult tested = Archiver({"T", Str(volumes[0])}, kPassphrase + "\n");
    EXPECT_EQ(tested.status, 0) << tested.output;
    // Extraction must make the target folder itself.
    EXPECT_FALSE(fs::exists(work_ / "out"));
    const ProcessResult got = Archiver({"X", "-pn", Str(volumes[0]), "-t" + Str(work_ / "out")}, kPassphrase + "\n");
    ASSERT_EQ(got.status, 0) << got.output;
    // Extraction is given only the first volume yet rebuilds the whole in/ tree, byte for byte.
    EXPECT_EQ(Snapshot(work_ / "out" / "in"), Snapshot(work_ / "in"));
}

TEST_P(Volumes, AMissingVolumeIsNamedAndLeavesNoPartialFile) {
    const auto volumes = MakeVolumes();
    ASSERT_GE(volumes.size(), 7u);
    // The third volume (index 2) and the last one, which is not followed by another name.
    for (const std::size_t gone : {std::size_t{2}, volumes.size() - 1}) {
        SCOPED_TRACE(gone);
        const fs::path aside = work_ / "aside";
        // Moved aside rather than deleted, and put back at the end of the pass, so the next pass
        // has all volumes again.
        fs::rename(volumes[gone], aside);
        // A separate target per pass, so files from one pass cannot satisfy the checks of the
        // next.
        const fs::path out = work_ / ("out" + std::to_string(gone));
        const ProcessResult got = Archiver({"X", "-pn", Str(volumes[0]), "-t" + Str(out)}, kPassphrase + "\n");
        EXPECT_NE(got.status, 0);
        EXPECT_NE(got.output.find(Str(volumes[gone].filename()) + " is missing"), std::string::npos) << got.output;
        // Neither the file that ran into the gap nor any part file is left behind.
        EXPECT_FALSE(fs::exists(out / "in" / "r.bin"));
        EXPECT_FALSE(HasPartFiles(out));
        fs::rename(aside, volumes[gone]);
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndSealed, Volumes,
                         ::testing::Values(VolumeCase{"Plain", {}}, VolumeCase{"Blowfish", {"-CB"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- odd volumes

TEST_F(ArchiverTest, AFifoNamedLikeTheNextVolumeIsNotOpened) {
    WriteFile(work_ / "in" / "a.txt", "a\n");
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    // The archive fits one volume, so a FIFO under the second volume's name must not be opened,
    // which would block.
    ASSERT_EQ(mkfifo((work_ / "arc.qzm.002").c_str(), 0600), 0);
    Process listing(ArchiverLine({"L", Str(work_ / "arc.qzm")}), ArchiverOptions());
    // Bounded: a program blocked on the FIFO is ended and the test fails.
    const bool ended = listing.EndsWithin(std::chrono::seconds(20));
    // Killed so Finish cannot wait forever on a blocked listing.
    if (!ended)
        listing.Signal(SIGKILL);
    const ProcessResult r = listing.Finish();
    EXPECT_TRUE(ended) << "the listing still waits on the FIFO";
    // The listing finishes normally, counting the one file.
    EXPECT_NE(r.output.find("total in 1 file and"), std::string::npos) << r.output;
}

TEST_F(ArchiverTest, AStaleExtraVolumeIsNamedAsSuch) {
    WriteFile(work_ / "in" / "r.bin", RandomBytes(100000, 41));
    for (const auto& switches : {std::vector<std::string>{}, std::vector<std::string>{"-CB"}}) {
        SCOPED_TRACE(switches.size());
        // Clears the last pass's volumes, including the stale .003 written below.
        for (const char* v : {"vol.qzm", "vol.qzm.002", "vol.qzm.003"})
            fs::remove(work_ / v);
        std::vector<std::string> create{"C"};
        create.insert(create.end(), switches.begin(), switches.end());
        create.insert(create.end(), {"-U64", Str(work_ / "vol"), Str(work_ / "in")});
        ASSERT_EQ(Archiver(create, kPassphrase + "\n").status, 0);
        ASSERT_TRUE(fs::exists(work_ / "vol.qzm.002"));
        // 100000 random bytes make exactly two 64 KiB volumes, so .003 is free for the stale file.
        ASSERT_FALSE(fs::exists(work_ / "vol.qzm.003"));
        WriteFile(work_ / "vol.qzm.003", RandomBytes(5000, 42));
        const ProcessResult r = Archiver({"T", Str(work_ / "vol.qzm")}, kPassphrase + "\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("The archive ends in vol.qzm.002; vol.qzm.003 follows it but does not belong to it"),
                  std::string::npos)
            << r.output;
        // The stale volume is named as extra, not reported as a cut-short archive.
        EXPECT_EQ(r.output.find("truncated"), std::string::npos) << r.output;
    }
}

TEST_F(ArchiverTest, AFailedRenameOfOneVolumeKeepsNoneUnderTheFinalNames) {
    WriteFile(work_ / "in" / "r.bin", RandomBytes(200000, 43));
    // A folder holding a file, so the finished .003 cannot be renamed over it.
    fs::create_directories(work_ / "vol.qzm.003" / "blocker"); // a folder cannot be replaced by a file
    // Run on a pseudo-terminal so the question about replacing the existing .003 can be answered.
    PtyProcess t(ArchiverLine({"C", "-U64", Str(work_ / "vol"), Str(work_ / "in")}));
    ASSERT_TRUE(t.Expect("Replace it? [y/n] ")) << t.Output();
    t.SendLine("y");
    EXPECT_EQ(t.Finish(), 1) << t.Output();
    EXPECT_NE(t.Output().find("Cannot rename the finished archive to " + Str(work_ / "vol.qzm.003")), std::string::npos)
        << t.Output();
    // One failed rename leaves none of the volumes under a final name and no part file.
    EXPECT_FALSE(fs::exists(work_ / "vol.qzm"));
    EXPECT_FALSE(fs::exists(work_ / "vol.qzm.002"));
    EXPECT_FALSE(HasPartFiles(work_));
}

TEST_F(ArchiverTest, FarFutureTimesAreStoredAndClampedOnExtraction) {
    // 2300-01-01 12:00 UTC: past what a time in nanoseconds since 1970 holds.
    WriteFile(work_ / "in" / "far.txt", "f");
    // 10413835200 seconds past 1970 exceeds the largest signed 64-bit count of nanoseconds, about
    // 9.22e9 seconds.
    const timespec times[2] = {{10413835200, 0}, {10413835200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (work_ / "in" / "far.txt").c_str(), times, 0), 0);
    ASSERT_EQ(Archiver({"C", Str(work_ / "made"), Str(work_ / "in")}).status, 0);
    const ProcessResult listed = Archiver({"L", Str(work_ / "made.qzm")});
    // The listing shows the stored year 2300 rather than a wrapped date.
    EXPECT_NE(listed.output.find("  2300-01-0"), std::string::npos) << listed.output;

    // An archive built byte by byte with an entry time of 1000000000000000, beyond what the file
    // system takes.
    WriteCrafted(work_ / "time.qzm", {{"far.txt", Crafted::File, "f", 0644, 1000000000000000LL}});
    const ProcessResult got = Archiver({"X", Str(work_ / "time.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 0) << got.output;
    // The latest time this file system holds, as it keeps it for any file.
    WriteFile(work_ / "probe.txt", "p");
    // UTIME_OMIT leaves the access time; the modification time is set as far as the file system
    // will go, and stat reads back what it kept.
    const timespec far[2] = {{0, UTIME_OMIT}, {1000000000000000LL, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (work_ / "probe.txt").c_str(), far, 0), 0);
    struct stat probe {
    }, got_stat{};
    ASSERT_EQ(stat((work_ / "probe.txt").c_str(), &probe), 0);
    ASSERT_EQ(stat((work_ / "out" / "far.txt").c_str(), &got_stat), 0);
    // Extraction clamps to the same latest time the file system keeps.
    EXPECT_EQ(got_stat.st_mtime, probe.st_mtime);
}

TEST_F(ArchiverTest, AnEditedCipherByteIsNotShownAsTheCipher) {
    WriteFile(work_ / "in" / "a.txt", "a\n");
    ASSERT_EQ(Archiver({"C", "-CA", Str(work_ / "arc"), Str(work_ / "in")}, kPassphrase + "\n").status, 0);
    std::string bytes = ReadFile(work_ / "arc.qzm");
    // Header byte 9 is set to the value the comment names.
    bytes[9] = 6; // Twofish
    WriteFile(work_ / "arc.qzm", bytes);
    const ProcessResult r = Archiver({"L", Str(work_ / "arc.qzm")}, kPassphrase + "\n");
    // Exit status 3, with the edited byte treated as a header that fails to open.
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output.find("Twofish"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Wrong passphrase, or the archive header is damaged"), std::string::npos) << r.output;
}

} // namespace
} // namespace archiver_testing
