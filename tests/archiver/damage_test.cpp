// The bundled archiver, run as a separate process: damaged archives, interruptions and full disks: only verified files are
// kept, and nothing temporary is left.
#include "tests/archiver/archiver_fixture.h"

#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace archiver_testing {
namespace {

// ---------------------------------------------------------------- damage

TEST_F(ArchiverTest, AWrongPassphraseIsReportedBeforeAnythingIsWritten) {
    // The archive is sealed with -CS, and the passphrase is passed as one line of input ending in
    // a newline.
    WriteFile(work_ / "in" / "a.txt", "secret\n");
    ASSERT_EQ(Archiver({"C", "-CS", Str(work_ / "arc"), Str(work_ / "in")}, kPassphrase + "\n").status, 0);
    for (const char* verb : {"X", "L", "T"}) {
        SCOPED_TRACE(verb);
        // X also needs a destination, given as -t joined to the folder; L and T take only the
        // archive.
        std::vector<std::string> args{verb, Str(work_ / "arc.qzm")};
        if (std::string(verb) == "X")
            args.push_back("-t" + Str(work_ / "out"));
        const ProcessResult r = Archiver(args, "not the passphrase\n");
        // A wrong passphrase gets status 3, apart from the 1 of damage and the 2 of a bad command
        // line.
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.output.find("Wrong passphrase"), std::string::npos) << r.output;
        // The stored text must not appear in any output.
        EXPECT_EQ(r.output.find("secret"), std::string::npos);
    }
    // Checked after all three verbs: X refuses before it even creates its destination folder.
    EXPECT_FALSE(fs::exists(work_ / "out"));
}

// One way of damaging an archive. The label names the test and prints it, the switches follow C to
// choose a plain or sealed form, and damage rewrites the archive's bytes in place. The message
// must show in the output of both the extraction and the test.
struct DamageCase {
    const char* label;
    std::vector<std::string> switches;
    std::function<void(std::string&)> damage;
    const char* message;
};

// Lets gtest print a case by its label in failure messages instead of dumping the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class Damage : public ArchiverTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, IsReportedAndTheDamagedFileIsRemoved) {
    const DamageCase& c = GetParam();
    WriteFile(work_ / "in" / "a.txt", "first\n");
    // 3 << 20 gives 3,145,728 random bytes, so the archive is longer than both the 1000 bytes
    // Truncate drops and the 1,048,700 bytes CutAtChunk keeps.
    WriteFile(work_ / "in" / "r.bin", RandomBytes(3u << 20, 5));
    std::vector<std::string> args{"C"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    args.insert(args.end(), {Str(work_ / "arc"), Str(work_ / "in")});
    ASSERT_EQ(Archiver(args, kPassphrase + "\n").status, 0);
    std::string bytes = ReadFile(work_ / "arc.qzm");
    c.damage(bytes);
    WriteFile(work_ / "arc.qzm", bytes);

    // The right passphrase is given, so only the damage can make this fail.
    const ProcessResult got =
        Archiver({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}, kPassphrase + "\n");
    EXPECT_EQ(got.status, 1);
    EXPECT_NE(got.output.find(c.message), std::string::npos) << got.output;
    // HasPartFiles must find nothing left by the failed extraction, and r.bin must not have been
    // kept.
    EXPECT_FALSE(HasPartFiles(work_ / "out"));
    EXPECT_FALSE(fs::exists(work_ / "out" / "in" / "r.bin"));
    // Testing without extracting must find the same damage, with the same status.
    const ProcessResult tested = Archiver({"T", Str(work_ / "arc.qzm")}, kPassphrase + "\n");
    EXPECT_EQ(tested.status, 1) << tested.output;
    EXPECT_NE(tested.output.find(c.message), std::string::npos) << tested.output;
}

// Drops the last 1000 bytes, so the archive must be longer than that.
void Truncate(std::string& b) { b.resize(b.size() - 1000); }
// XOR with 0x04 flips one bit of the middle byte; for 3,000,000 bytes, that is the byte at index
// 1,500,000.
void FlipMiddle(std::string& b) { b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x04); }
// Keeps exactly 92 + 1,048,576 + 32 = 1,048,700 bytes, whatever the archive's length.
void CutAtChunk(std::string& b) { b.resize(92 + (1u << 20) + 32); }

// Plain and sealed archives word the same damage differently. A flipped plain archive reads as
// damaged and a flipped sealed one as failed verification, while every cut reads as possibly
// truncated. The lambda names each instance by its label.
INSTANTIATE_TEST_SUITE_P(TruncatedAndFlipped, Damage,
                         ::testing::Values(DamageCase{"PlainTruncated", {}, Truncate, "may be truncated"},
                                           DamageCase{"PlainFlipped", {}, FlipMiddle, "damaged"},
                                           DamageCase{"SealedTruncated", {"-CA"}, Truncate, "may be truncated"},
                                           DamageCase{"SealedCutAtChunkEdge", {"-CD"}, CutAtChunk, "may be truncated"},
                                           DamageCase{"SealedFlipped", {"-CT"}, FlipMiddle, "failed verification"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ArchiverTest, DamageInAnyFrameOrChunkKeepsOnlyIntactFiles) {
    // Files sharing frames and a large file cut into several, so the
    // damage lands in different frames (or sealed chunks) while later
    // ones are decoded (or opened) ahead and earlier files still wait to
    // be written.
    for (int i = 0; i < 8; ++i)
        WriteFile(work_ / "in" / ("f" + std::to_string(i) + ".bin"), RandomBytes(1u << 20, 60 + i) + "end\n");
    // 10 << 20 is 10,485,760 bytes, enough to span several frames or chunks.
    WriteFile(work_ / "in" / "large.bin", RandomBytes(10u << 20, 70));
    const Tree source = Snapshot(work_ / "in");
    // Once plain, once sealed with -CA; the same passphrase input is passed to both runs.
    for (const std::string sealing : {"", "-CA"}) {
        std::vector<std::string> create{"C"};
        if (!sealing.empty())
            create.push_back(sealing);
        create.insert(create.end(), {Str(work_ / "arc"), Str(work_ / "in")});
        ASSERT_EQ(Archiver(create, kPassphrase + "\n").status, 0);
        // Read once; each tenth damages a fresh copy, so only one byte differs from the intact
        // archive at a time.
        const std::string bytes = ReadFile(work_ / "arc.qzm");
        for (int tenth = 1; tenth <= 9; ++tenth) {
            SCOPED_TRACE(sealing + " at tenth " + std::to_string(tenth));
            std::string damaged = bytes;
            // The offset moves through the archive in tenths: for 20,000,000 bytes and tenth 3 it
            // is 6,000,000. Tenth 10 is left out, as it would index one past the end.
            const std::size_t at = damaged.size() * static_cast<std::size_t>(tenth) / 10;
            damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
            WriteFile(work_ / "bad.qzm", damaged);
            // A separate destination for each sealing and tenth, such as out-CA7 or out7, so files
            // kept by one run can't pass as kept by another.
            const fs::path out = work_ / ("out" + sealing + std::to_string(tenth));
            const ProcessResult got = Archiver({"X", Str(work_ / "bad.qzm"), "-t" + Str(out)}, kPassphrase + "\n");
            EXPECT_EQ(got.status, 1) << got.output;
            EXPECT_NE(got.output.find("damaged"), std::string::npos) << got.output;
            EXPECT_FALSE(HasPartFiles(out));
            const Tree kept = Snapshot(out);
            // At least one file must be lost to the damage, and each file that stays must equal
            // its source exactly.
            EXPECT_LT(kept.size(), source.size());
            for (const auto& [name, print] : kept)
                EXPECT_EQ(print, source.at(name)) << name << " was kept but differs";
            // From the middle on, the damage lies far enough in that some earlier files must have
            // been written.
            if (tenth >= 5) {
                EXPECT_FALSE(kept.empty()) << "the files before the damage were not kept";
            }
        }
        // Removed so the next create doesn't find an existing archive, which without a console it
        // refuses to replace.
        fs::remove(work_ / "arc.qzm");
    }
}

// Whether a temporary file lies in the folder or below, by name alone.
bool TemporaryFileIn(const fs::path& folder) {
    // Any error ends the walk quietly with false, so a folder that is missing or vanishes during
    // the scan counts as holding none. A name matches only when it begins with ".qzm-", since
    // rfind at position 0 looks only at the start; "a.qzm-x" does not match.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (Str(it->path().filename()).rfind(".qzm-", 0) == 0)
            return true;
    return false;
}

TEST_F(ArchiverTest, AnInterruptionWhileThreadsWorkLeavesNoTemporaryFile) {
    // Four threads are asked for, so the signal lands while several workers are busy.
    const ScopedEnv env("QZM_THREADS", "4");
    // 48 MiB of random data and 1500 small files keep the run going long enough for the poll to
    // see a temporary file before it ends.
    WriteFile(work_ / "in" / "large.bin", RandomBytes(48u << 20, 80));
    for (int i = 0; i < 1500; ++i)
        WriteFile(work_ / "in" / "many" / ("f" + std::to_string(i)), RandomBytes(4000, i));
    // Signals as soon as a temporary file shows, while the work goes on.
    const auto signalOnceWriting = [&](const std::vector<std::string>& args, const fs::path& where) {
        // Started without waiting for it to end, unlike Archiver, so the test can watch the folder
        // and signal mid-run.
        Process p(ArchiverLine(args), ArchiverOptions());
        EXPECT_TRUE(PollUntil([&] { return TemporaryFileIn(where); }));
        // SIGINT is sent once a temporary file was seen; the archiver must then exit with 1, say
        // Interrupted and remove that file.
        p.Signal(SIGINT);
        const ProcessResult r = p.Finish();
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("Interrupted"), std::string::npos) << r.output;
        EXPECT_FALSE(TemporaryFileIn(where));
    };
    {
        SCOPED_TRACE("create");
        fs::create_directories(work_ / "cut");
        // The archive goes into its own folder, cut, which is the folder the poll watches, and an
        // interrupted create must leave no arc.qzm there.
        signalOnceWriting({"C", "-M3", "-R", Str(work_ / "cut" / "arc"), Str(work_ / "in")}, work_ / "cut");
        EXPECT_FALSE(fs::exists(work_ / "cut" / "arc.qzm"));
    }
    {
        SCOPED_TRACE("extract");
        // The archive to extract is made first, without interruption.
        ASSERT_EQ(Archiver({"C", "-M1", "-R", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
        fs::create_directories(work_ / "out");
        signalOnceWriting({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}, work_ / "out");
        // A whole extraction would hold 1503 entries: in/, in/many/, large.bin and the 1500 small
        // files. Fewer shows the run was cut short.
        EXPECT_LT(Snapshot(work_ / "out").size(), 1503u);
    }
}

TEST_F(ArchiverTest, AFullDiskWhileThreadsWorkIsReportedOnceAndLeavesNoTemporaryFile) {
    const ScopedEnv env("QZM_THREADS", "4");
    WriteFile(work_ / "in" / "small.txt", "small\n");
    WriteFile(work_ / "in" / "large.bin", RandomBytes(24u << 20, 81));
    // Once plain with -M1 and once sealed with -CT, so both ways of writing meet the full disk.
    for (const auto& switches : {std::vector<std::string>{"-M1"}, std::vector<std::string>{"-CT"}}) {
        SCOPED_TRACE(switches.front());
        // A fresh limit of 6 << 20 = 6,291,456 bytes for each pass, well below an archive holding
        // 24 MiB of random data.
        const FileSizeLimit limit(6u << 20);
        std::vector<std::string> create{"C"};
        create.insert(create.end(), switches.begin(), switches.end());
        create.insert(create.end(), {Str(work_ / "full" / "arc"), Str(work_ / "in")});
        fs::create_directories(work_ / "full");
        const ProcessResult r = Archiver(create, kPassphrase + "\n");
        EXPECT_EQ(r.status, 1) << r.output;
        const std::string error = "Writing the archive failed (is the disk full?).";
        EXPECT_NE(r.output.find(error), std::string::npos) << r.output;
        // The first and last occurrence coincide only when the error is printed once, though
        // several threads may run into it.
        EXPECT_EQ(r.output.find(error), r.output.rfind(error)) << r.output;
        // Neither the archive nor any part file may remain.
        EXPECT_FALSE(fs::exists(work_ / "full" / "arc.qzm"));
        EXPECT_FALSE(HasPartFiles(work_ / "full"));
    }
    // Made after the loop's limit went out of scope, so this archive is complete.
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    // Now the limit bears on extraction: large.bin, at 24 MiB, can't be written, while small.txt
    // fits.
    const FileSizeLimit limit(6u << 20);
    const ProcessResult got = Archiver({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 1) << got.output;
    const std::string error = "Cannot write " + Str(work_ / "out" / "large.bin") + ": File too large.";
    EXPECT_NE(got.output.find(error), std::string::npos) << got.output;
    EXPECT_EQ(got.output.find(error), got.output.rfind(error)) << got.output;
    // Only small.txt remains; nothing of large.bin is left.
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"small.txt", Fingerprint("small\n")}}));
}

// ---------------------------------------------------------------- damage found late

// A plain archive checks its data only at the end of each zstd frame:
// every file of a frame that fails is removed, and named.
TEST_F(ArchiverTest, AFileWhoseFrameFailsIsNotKeptAndIsNamed) {
    WriteFile(work_ / "in" / "a.txt", "alpha\n");
    WriteFile(work_ / "in" / "b.bin", RandomBytes(600000, 21));   // stored raw, late in the first frame
    WriteFile(work_ / "in" / "r.bin", RandomBytes(5u << 20, 22)); // starts a frame of its own
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    const ProcessResult tested = Archiver({"T", Str(work_ / "arc.qzm")});
    EXPECT_EQ(tested.status, 0) << tested.output;
    // The intact archive verifies: the three files plus the in folder.
    EXPECT_NE(tested.output.find("Everything verified: 3 files, 1 folder"), std::string::npos) << tested.output;

    std::string bytes = ReadFile(work_ / "arc.qzm");
    // One bit at offset 500000 is flipped. The expectations below name a.txt and b.bin, so this
    // offset must fall in the frame those two share.
    bytes[500000] = static_cast<char>(bytes[500000] ^ 0x10);
    WriteFile(work_ / "bad.qzm", bytes);
    const Tree before = Snapshot(work_);
    const ProcessResult t = Archiver({"T", Str(work_ / "bad.qzm")});
    EXPECT_EQ(t.status, 1) << t.output;
    // Testing a damaged archive must leave the work folder as it was.
    EXPECT_EQ(Snapshot(work_), before);

    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "bad.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 1);
    // The zstd checksum error shows through, followed by the names of both files of the failed
    // frame.
    EXPECT_NE(got.output.find("doesn't match checksum"), std::string::npos) << got.output;
    EXPECT_NE(got.output.find("Not kept, as their data could not be verified: in/a.txt, in/b.bin."), std::string::npos)
        << got.output;
    // Only the in/ folder stays: neither file of the failed frame is kept, and r.bin is not there
    // either.
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"in/", "<dir>"}}));
}

} // namespace
} // namespace archiver_testing
