// The bundled archiver, run as a separate process: archives crafted by other tools: lying sizes, cuts at frame ends, frames
// without a checksum, damaged headers, many entries, odd names; closed
// pipes and errors that say what is wrong.
#include "tests/archiver/archiver_fixture.h"
#include "tests/support/built_programs.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zstd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace archiver_testing {
namespace {

// ---------------------------------------------------------------- crafted by other tools

// Quoted for sh.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A tar written by Python's tarfile module (the script writes it to the
// path in sys.argv[1]; `tarfile` and `io` are imported), then compressed
// into one frame by the zstd tool with the given options.
void WritePythonTarZst(const fs::path& path, const std::string& script, const std::string& zstdOptions = "") {
    const fs::path tar = path.string() + ".tar";
    const std::string py = "import io, sys, tarfile\n" + script;
    ASSERT_EQ(std::system(("python3 -c " + Quoted(py) + " " + Quoted(Str(tar))).c_str()), 0) << script;
    ASSERT_EQ(std::system(("zstd -q -f " + zstdOptions + " " + Quoted(Str(tar)) + " -o " + Quoted(Str(path))).c_str()),
              0);
    fs::remove(tar);
}

// The archive offsets at which its zstd frames (and skippable frames) start.
std::vector<std::size_t> FrameStarts(const std::string& bytes) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < bytes.size();) {
        starts.push_back(at);
        const std::size_t n = ZSTD_findFrameCompressedSize(bytes.data() + at, bytes.size() - at);
        if (ZSTD_isError(n))
            break;
        at += n;
    }
    return starts;
}

// The archiver run under a bound: a program that would run for hours is
// ended and reported as not ending.
ProcessResult BoundedArchiver(const std::vector<std::string>& args, bool& ended) {
    Process p(ArchiverLine(args), ArchiverOptions());
    ended = p.EndsWithin(std::chrono::seconds(30));
    if (!ended)
        p.Signal(SIGKILL);
    return p.Finish();
}

// A 200-byte archive whose one entry claims a petabyte of holes, and one
// whose entry declares more data than its archive could ever decompress to.
TEST_F(ArchiverTest, EntriesClaimingMoreThanTheArchiveHoldsAreRefusedByName) {
    const FileSizeLimit limit(64u << 20);
    WritePythonTarZst(work_ / "bomb.qzm", R"(
info = tarfile.TarInfo("bomb.bin")
info.size = 1
info.pax_headers = {"GNU.sparse.size": str(1 << 50), "GNU.sparse.map": "0,1", "GNU.sparse.numblocks": "1"}
with tarfile.open(sys.argv[1], "w", format=tarfile.PAX_FORMAT) as t:
    t.addfile(info, io.BytesIO(b"x"))
    t.addfile(tarfile.TarInfo("after.txt"), io.BytesIO(b""))
)");
    ASSERT_LT(fs::file_size(work_ / "bomb.qzm"), 300u);
    // A header that declares a terabyte, and the end of the archive after it.
    WritePythonTarZst(work_ / "liar.qzm", R"(
info = tarfile.TarInfo("liar.bin")
info.size = 1 << 40
with open(sys.argv[1], "wb") as f:
    f.write(info.tobuf(tarfile.PAX_FORMAT) + b"y" * 4096 + bytes(1024))
)");
    struct Case {
        const char* archive;
        const char* verb;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"bomb.qzm", "X", "Refused bomb.bin: it is a sparse file"},
        {"bomb.qzm", "T", "Refused bomb.bin: it is a sparse file"},
        {"liar.qzm", "X",
         "Refused liar.bin: it declares 1099511627776 bytes, more than the rest of the archive can hold"},
        {"liar.qzm", "T",
         "Refused liar.bin: it declares 1099511627776 bytes, more than the rest of the archive can hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.archive);
        fs::remove_all(work_ / "out");
        fs::create_directories(work_ / "out");
        std::vector<std::string> args{c.verb, Str(work_ / c.archive)};
        if (std::string(c.verb) == "X")
            args.push_back("-t" + Str(work_ / "out"));
        bool ended = false;
        const ProcessResult r = BoundedArchiver(args, ended);
        EXPECT_TRUE(ended) << "still running after 30 s";
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.refusal), std::string::npos) << r.output;
        EXPECT_FALSE(HasPartFiles(work_ / "out"));
        EXPECT_FALSE(fs::exists(work_ / "out" / "bomb.bin"));
    }
}

// Cut exactly where a zstd frame starts, every frame before the cut is
// whole and verifies; only the missing end marker shows that files are
// missing. The same for a last volume missing from such a place.
TEST_F(ArchiverTest, AnArchiveCutAtAFrameEndIsReportedAsEndingEarly) {
    for (int i = 0; i < 3; ++i)
        WriteFile(work_ / "in" / ("f" + std::to_string(i) + ".bin"), RandomBytes(3u << 20, 60 + i));
    ASSERT_EQ(Archiver({"C", "-R", "-M1", Str(work_ / "whole"), Str(work_ / "in")}).status, 0);
    const std::string bytes = ReadFile(work_ / "whole.qzm");
    const std::vector<std::size_t> starts = FrameStarts(bytes);
    // Files of 3 MiB: the folder with the first file, one frame for each
    // other file (the last with the end marker), the level record.
    ASSERT_EQ(starts.size(), 4u);
    WriteFile(work_ / "cut.qzm", bytes.substr(0, starts[1]));
    // A volume boundary at a frame end, and the volume after it gone.
    WriteFile(work_ / "vol.qzm", bytes.substr(0, starts[2]));
    for (const char* archive : {"cut.qzm", "vol.qzm"}) {
        for (const char* verb : {"T", "L", "X"}) {
            SCOPED_TRACE(std::string(verb) + " " + archive);
            std::vector<std::string> args{verb, Str(work_ / archive)};
            if (std::string(verb) == "X")
                args.push_back("-t" + Str(work_ / "out"));
            const ProcessResult r = Archiver(args);
            EXPECT_EQ(r.status, 1) << r.output;
            EXPECT_NE(r.output.find("The archive ends early"), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("Everything verified"), std::string::npos) << r.output;
            if (std::string(archive) == "vol.qzm") {
                EXPECT_NE(r.output.find("vol.qzm.002 is missing"), std::string::npos) << r.output;
            }
        }
    }
}

// The archiver with standard output or standard error on a pipe whose
// reading end is closed, the other into a file; returns the wait status.
int ArchiverIntoClosedPipe(const std::vector<std::string>& args, int closedFd, const fs::path& otherOutput) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    close(fds[0]);
    const std::vector<std::string> line = ArchiverLine(args);
    std::vector<char*> argv;
    for (const auto& a : line)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int other = open(otherOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(fds[1], closedFd);
        dup2(other, closedFd == 1 ? 2 : 1);
        signal(SIGPIPE, SIG_DFL);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::optional<int> status = WaitForExit(pid, std::chrono::seconds(60));
    if (!status) {
        kill(pid, SIGKILL);
        status = 0;
        waitpid(pid, &*status, 0);
    }
    return *status;
}

TEST_F(ArchiverTest, AClosedOutputPipeEndsTheWorkCleanlyWithStatus1) {
    // The refusal is written while good.txt still waits for its frame.
    WriteCrafted(work_ / "bad.qzm", {{"good.txt", Crafted::File, "fine\n"}, {"../evil.txt", Crafted::File, "x"}});
    fs::create_directories(work_ / "out");
    const int extract =
        ArchiverIntoClosedPipe({"X", Str(work_ / "bad.qzm"), "-t" + Str(work_ / "out")}, 2, work_ / "x-output.txt");
    EXPECT_TRUE(WIFEXITED(extract)) << "ended by signal " << (WIFSIGNALED(extract) ? WTERMSIG(extract) : 0);
    EXPECT_EQ(WEXITSTATUS(extract), 1);
    EXPECT_FALSE(HasPartFiles(work_ / "out"));

    WriteFile(work_ / "in" / "r.bin", RandomBytes(3u << 20, 71));
    const int create = ArchiverIntoClosedPipe({"C", Str(work_ / "arc"), Str(work_ / "in")}, 1, work_ / "c-output.txt");
    EXPECT_TRUE(WIFEXITED(create)) << "ended by signal " << (WIFSIGNALED(create) ? WTERMSIG(create) : 0);
    EXPECT_EQ(WEXITSTATUS(create), 1);
    EXPECT_FALSE(fs::exists(work_ / "arc.qzm"));
    EXPECT_FALSE(HasPartFiles(work_));
}

// Archives of other tools may have frames without a checksum: damage in
// them is only found where it breaks the compressed data.
TEST_F(ArchiverTest, FramesWithoutAChecksumAreNotCalledVerified) {
    WritePythonTarZst(work_ / "plain.qzm", R"(
import random
data = random.Random(5).randbytes(200000)
info = tarfile.TarInfo("data.bin")
info.size = len(data)
with tarfile.open(sys.argv[1], "w", format=tarfile.PAX_FORMAT) as t:
    t.addfile(info, io.BytesIO(data))
)",
                      "--no-check");
    std::string bytes = ReadFile(work_ / "plain.qzm");
    bytes[100000] = static_cast<char>(bytes[100000] ^ 0x01); // inside the stored random bytes
    WriteFile(work_ / "flipped.qzm", bytes);
    for (const char* archive : {"plain.qzm", "flipped.qzm"}) {
        SCOPED_TRACE(archive);
        const ProcessResult tested = Archiver({"T", Str(work_ / archive)});
        EXPECT_EQ(tested.status, 1) << tested.output;
        EXPECT_NE(tested.output.find("1 of the archive's 1 zstd frame carries no checksum (frame 1); their content "
                                     "could not be verified"),
                  std::string::npos)
            << tested.output;
        EXPECT_EQ(tested.output.find("Everything verified"), std::string::npos) << tested.output;
        const ProcessResult got =
            Archiver({"X", Str(work_ / archive), "-t" + Str(work_ / (std::string("out-") + archive))});
        const std::string note = "The archive carries no checksums";
        const auto first = got.output.find(note);
        EXPECT_NE(first, std::string::npos) << got.output;
        EXPECT_EQ(got.output.find(note, first + 1), std::string::npos) << got.output;
    }
}

TEST_F(ArchiverTest, ADamagedEntryHeaderIsReportedByPositionAndTheRestRead) {
    WritePythonTarZst(work_ / "damaged.qzm", R"(
buffer = io.BytesIO()
with tarfile.open(fileobj=buffer, mode="w", format=tarfile.PAX_FORMAT) as t:
    for name, data in (("a.txt", b"aaa"), ("b.txt", b"bbb"), ("c.txt", b"ccc")):
        info = tarfile.TarInfo(name)
        info.size = len(data)
        t.addfile(info, io.BytesIO(data))
raw = bytearray(buffer.getvalue())
raw[1024 + 1] ^= 0x20  # a letter of b.txt's name: its header checksum fails
open(sys.argv[1], "wb").write(raw)
)");
    const std::string damage = "The archive is damaged at byte 1024 of its tar stream";
    const ProcessResult listed = Archiver({"L", Str(work_ / "damaged.qzm")});
    EXPECT_EQ(listed.status, 1) << listed.output;
    EXPECT_NE(listed.output.find(damage), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("total in 2 files and 0 folders"), std::string::npos) << listed.output;
    const ProcessResult tested = Archiver({"T", Str(work_ / "damaged.qzm")});
    EXPECT_EQ(tested.status, 1) << tested.output;
    EXPECT_NE(tested.output.find(damage), std::string::npos) << tested.output;
    const ProcessResult got = Archiver({"X", Str(work_ / "damaged.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 1) << got.output;
    EXPECT_NE(got.output.find(damage), std::string::npos) << got.output;
    EXPECT_EQ(got.output.find("INTERNAL ERROR"), std::string::npos) << got.output;
    EXPECT_EQ(got.output.find("it has no name"), std::string::npos) << got.output;
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"a.txt", Fingerprint("aaa")}, {"c.txt", Fingerprint("ccc")}}));
}

// CPU seconds the children waited for so far have used.
double ChildCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Many small files in one frame all wait for its checksum together.
// Measured in CPU time, which other work on the machine hardly changes.
TEST_F(ArchiverTest, ExtractionTimeGrowsLinearlyWithTheEntriesOfAFrame) {
    std::map<int, double> seconds;
    for (const int count : {5000, 20000}) {
        const fs::path archive = work_ / ("many" + std::to_string(count) + ".qzm");
        WritePythonTarZst(archive, "count = " + std::to_string(count) + R"(
with tarfile.open(sys.argv[1], "w", format=tarfile.PAX_FORMAT) as t:
    for i in range(count):
        t.addfile(tarfile.TarInfo("f%d" % i), io.BytesIO(b""))
)");
        const double before = ChildCpuSeconds();
        const ProcessResult got = Archiver({"X", Str(archive), "-t" + Str(work_ / ("out" + std::to_string(count)))});
        seconds[count] = ChildCpuSeconds() - before;
        ASSERT_EQ(got.status, 0) << got.output;
    }
    // Four times the entries: about four times the time, not sixteen.
    EXPECT_LT(seconds[20000], 6.5 * seconds[5000]) << seconds[5000] << " s, then " << seconds[20000] << " s";
}

TEST_F(ArchiverTest, ControlsAndDirectionOverridesInNamesAreEscaped) {
    // U+009B, U+202E and U+2066 in three names.
    WritePythonTarZst(work_ / "names.qzm", R"(
with tarfile.open(sys.argv[1], "w", format=tarfile.PAX_FORMAT, encoding="utf-8") as t:
    for name in ("esc\u009b2J.txt", "invoice\u202efdp.exe", "iso\u2066late.txt"):
        t.addfile(tarfile.TarInfo(name), io.BytesIO(b""))
)");
    ASSERT_EQ(Archiver({"X", Str(work_ / "names.qzm"), "-t" + Str(work_ / "out")}).status, 0);
    // Extracted again: each name is written in a line about a file that exists.
    const ProcessResult again = Archiver({"X", Str(work_ / "names.qzm"), "-t" + Str(work_ / "out")});
    const ProcessResult listed = Archiver({"L", Str(work_ / "names.qzm")});
    for (const ProcessResult* r : {&again, &listed}) {
        for (const std::string raw : {"\xc2\x9b", "\xe2\x80\xae", "\xe2\x81\xa6"})
            EXPECT_EQ(r->output.find(raw), std::string::npos) << r->output;
        for (const std::string shown :
             {"esc\\xC2\\x9B2J.txt", "invoice\\xE2\\x80\\xAEfdp.exe", "iso\\xE2\\x81\\xA6late.txt"})
            EXPECT_NE(r->output.find(shown), std::string::npos) << r->output;
    }
}

// Read through the C library, the line after the passphrase would be
// gone from the pipe as well: its buffer takes all there is. (On a file
// it would seek back when the program ends, and hide that.)
TEST_F(ArchiverTest, ThePassphraseIsReadWithoutTheCLibrarysInputBuffer) {
    WriteFile(work_ / "in" / "a.txt", "a\n");
    WriteFile(work_ / "input.txt", kPassphrase + "\nthe line after\n");
    const ProcessResult r =
        RunProcess({"/bin/sh", "-c", "cat \"$0\" | { \"$1\" C -CA \"$2\" \"$3\" && cat; }", Str(work_ / "input.txt"),
                    kBuiltArchiver, Str(work_ / "arc"), Str(work_ / "in")},
                   ArchiverOptions());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("the line after"), std::string::npos) << r.output;
}

TEST_F(ArchiverTest, ErrorsSayWhatIsWrong) {
    WriteFile(work_ / "in" / "a.txt", "a\n");
    ASSERT_EQ(Archiver({"C", "-U1", Str(work_ / "vol"), Str(work_ / "in")}).status, 0);
    fs::create_directories(work_ / "folder.qzm");
    ASSERT_EQ(mkfifo((work_ / "fifo.qzm").c_str(), 0600), 0);
    // A volume needed to finish the archive is a FIFO.
    WriteFile(work_ / "in" / "r.bin", RandomBytes(5000, 81));
    ASSERT_EQ(Archiver({"C", "-U2", Str(work_ / "split"), Str(work_ / "in")}).status, 0);
    ASSERT_TRUE(fs::exists(work_ / "split.qzm.003"));
    fs::remove(work_ / "split.qzm.003");
    ASSERT_EQ(mkfifo((work_ / "split.qzm.003").c_str(), 0600), 0);
    const std::string longName(253, 'n');
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"X", Str(work_ / "folder.qzm"), "-t" + Str(work_ / "out")},
         Str(work_ / "folder.qzm") + " is a folder, not an archive."},
        {{"L", Str(work_ / "folder.qzm")}, Str(work_ / "folder.qzm") + " is a folder, not an archive."},
        {{"T", Str(work_ / "fifo.qzm")}, Str(work_ / "fifo.qzm") + " is a FIFO (a named pipe), not an archive."},
        {{"L", Str(work_ / "split.qzm")}, "its next volume split.qzm.003 is a FIFO (a named pipe), not a volume"},
        {{"C", Str(work_ / longName), Str(work_ / "in")}, "is too long: its file system takes names of 255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        bool ended = false;
        const ProcessResult r = BoundedArchiver(c.args, ended);
        EXPECT_TRUE(ended);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("filesystem error"), std::string::npos) << r.output;
    }
    // A destination the user cannot write into: the system's reason.
    fs::create_directories(work_ / "locked");
    fs::permissions(work_ / "locked",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(work_, fs::perms::all);
    ProcessOptions o = ArchiverOptions();
    o.unprivileged = true;
    const ProcessResult denied = Archiver({"X", Str(work_ / "vol.qzm"), "-t" + Str(work_ / "locked")}, o);
    EXPECT_EQ(denied.status, 1) << denied.output;
    EXPECT_NE(denied.output.find("Cannot write " + Str(work_ / "locked" / "a.txt") + ": Permission denied."),
              std::string::npos)
        << denied.output;
}

} // namespace
} // namespace archiver_testing
