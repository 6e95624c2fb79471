// The bundled archiver where machines make work hard: several threads at
// once, a slow disk, few file descriptors, calls that fail, signals the
// user chose to ignore. Conditions a test cannot wait for are made by a
// small library loaded into the archiver (shim/io_shim.c).
#include "tests/support/test_support.h"
#include "tests/support/built_programs.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <zstd.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using arkvel::testing::Input;
using arkvel::testing::PollUntil;
using arkvel::testing::Process;
using arkvel::testing::ProcessOptions;
using arkvel::testing::ProcessResult;
using arkvel::testing::ReadFile;
using arkvel::testing::RunProcess;
using arkvel::testing::ScopedEnv;
using arkvel::testing::TempFolder;
using arkvel::testing::WriteFile;

std::string Str(const fs::path& p) { return p.string(); }

// Runs the archiver with the shim loaded and set to `choice`, under `sh`
// so that `prelude` (shell commands: a ulimit, a trap) applies to it first.
std::vector<std::string> ShimmedLine(const std::string& prelude, const std::vector<std::string>& args) {
    std::vector<std::string> line{"/bin/sh", "-c", prelude + "\nexec \"$@\"", "sh", kBuiltArchiver};
    line.insert(line.end(), args.begin(), args.end());
    return line;
}

class Shim {
public:
    explicit Shim(const std::string& choice) : preload_("LD_PRELOAD", kBuiltIoShim), choice_("QZM_SHIM", choice) {}

private:
    ScopedEnv preload_;
    ScopedEnv choice_;
};

ProcessOptions NoInput(int mask = -1) {
    ProcessOptions o;
    o.input = Input::Empty;
    o.umask = mask;
    return o;
}

ProcessResult Archiver(const std::vector<std::string>& args, const ProcessOptions& o = NoInput()) {
    std::vector<std::string> line{kBuiltArchiver};
    line.insert(line.end(), args.begin(), args.end());
    return RunProcess(line, o);
}

// Whether a temporary file of the archiver lies in the folder or below.
bool TemporaryFileIn(const fs::path& folder) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().rfind(".qzm-", 0) == 0)
            return true;
    return false;
}

// A tar stream of `count` files of `size` bytes each ("f0", "f1", ...),
// compressed into checksummed zstd frames of `frameBytes` tar bytes each:
// how other tools may cut an archive, however small the frames.
void WriteFramed(const fs::path& path, int count, std::size_t size, std::size_t frameBytes, unsigned mode = 0644,
                 char fill = 'd') {
    std::string tar;
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    archive_write_set_bytes_in_last_block(a, 1);
    const auto append = [](archive*, void* to, const void* data, std::size_t n) -> la_ssize_t {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), n);
        return static_cast<la_ssize_t>(n);
    };
    ASSERT_EQ(archive_write_open2(a, &tar, nullptr, append, nullptr, nullptr), ARCHIVE_OK);
    const std::string data(size, fill);
    for (int i = 0; i < count; ++i) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, ("f" + std::to_string(i)).c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, mode);
        archive_entry_set_size(e, static_cast<la_int64_t>(size));
        archive_entry_set_mtime(e, 1700000000, 0);
        ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    ZSTD_CCtx* ctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(ctx, ZSTD_c_checksumFlag, 1);
    std::string out;
    for (std::size_t at = 0; at < tar.size(); at += frameBytes) {
        const std::size_t n = std::min(frameBytes, tar.size() - at);
        std::string frame(ZSTD_compressBound(n), '\0');
        const std::size_t got = ZSTD_compress2(ctx, frame.data(), frame.size(), tar.data() + at, n);
        ASSERT_FALSE(ZSTD_isError(got));
        out.append(frame, 0, got);
    }
    ZSTD_freeCCtx(ctx);
    WriteFile(path, out);
}

std::size_t FilesIn(const fs::path& folder) {
    std::error_code ec;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder, ec), fs::directory_iterator()));
}

class HardConditions : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::make_unique<TempFolder>(std::string("archiver-hard-") + info->name());
        work_ = folder_->path();
    }

    // `count` files of `size` bytes in `folders` folders under in/, stored
    // with -R (one frame of tar bytes per 4 MiB).
    fs::path Archive(int count, std::size_t size, int folders = 1) {
        std::mt19937 rng(static_cast<unsigned>(count));
        for (int i = 0; i < count; ++i) {
            std::string bytes(size, '\0');
            for (char& c : bytes)
                c = static_cast<char>('a' + rng() % 26);
            WriteFile(work_ / "in" / ("d" + std::to_string(i % folders)) / ("f" + std::to_string(i)), bytes);
        }
        const ProcessResult made = Archiver({"C", "-M1", "-R", Str(work_ / "arc"), Str(work_ / "in")});
        EXPECT_EQ(made.status, 0) << made.output;
        return work_ / "arc.qzm";
    }

    std::unique_ptr<TempFolder> folder_;
    fs::path work_;
};

// ---------------------------------------------------------------- the umask

// Reading the umask the classic way sets it to 0 for a moment; the shim
// holds that moment open until another thread has made a file.
TEST_F(HardConditions, ExtractedModesFollowTheUmaskWhileThreadsWork) {
    const fs::path arc = Archive(400, 10, 8);
    const ScopedEnv threads("QZM_THREADS", "2");
    const Shim shim("umask-window");
    const ProcessResult got =
        RunProcess(ShimmedLine("", {"X", "-pn", Str(arc), "-t" + Str(work_ / "out")}), NoInput(077));
    ASSERT_EQ(got.status, 0) << got.output;
    std::map<std::string, unsigned> wrong;
    std::size_t seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(work_ / "out")) {
        ++seen;
        const auto mode = static_cast<unsigned>(e.status().permissions());
        if (mode != (e.is_directory() ? 0700u : 0600u))
            wrong[e.path().lexically_relative(work_ / "out").string()] = mode;
    }
    EXPECT_EQ(seen, 409u); // in/, its 8 folders and 400 files
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " entries with modes beyond the umask, e.g. " << wrong.begin()->first
                               << " " << std::oct << wrong.begin()->second;
}

// ---------------------------------------------------------------- signals

// nohup, or a shell's trap '' HUP, asks that a hang-up not end the work:
// the archiver keeps such a signal ignored. One it did not find ignored
// still ends the work cleanly.
TEST_F(HardConditions, ASignalIgnoredAtTheStartStaysIgnored) {
    // More than may wait to be written, and each write takes 5 ms: the
    // archive is still being read seconds after the first file shows.
    const fs::path arc = Archive(400, 100000);
    const Shim shim("slow-write=5000");
    struct Case {
        const char* prelude;
        int status;
        std::size_t files;
    };
    for (const Case& c : {Case{"trap '' HUP", 0, 400}, Case{"", 1, 0}}) {
        SCOPED_TRACE(c.prelude);
        const fs::path out = work_ / (c.status == 0 ? "kept" : "ended");
        fs::create_directories(out);
        Process p(ShimmedLine(c.prelude, {"X", Str(arc), "-t" + Str(out)}), NoInput());
        ASSERT_TRUE(PollUntil([&] { return TemporaryFileIn(out); }));
        p.Signal(SIGHUP);
        const ProcessResult r = p.Finish();
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_EQ(r.signal, 0) << r.output;
        EXPECT_FALSE(TemporaryFileIn(out));
        if (c.status == 0) {
            EXPECT_EQ(FilesIn(out), c.files);
        } else {
            EXPECT_NE(r.output.find("Interrupted; the unfinished work was removed."), std::string::npos) << r.output;
        }
    }
}

// ---------------------------------------------------------------- a slow disk

// One frame per file of 4 KiB, and every write to the disk takes 1 ms: the
// archive is read far faster than its files are written. What waits to be
// written must not keep a whole frame's buffers for each small file.
TEST_F(HardConditions, MemoryStaysBoundedWhenTheDiskIsSlowerThanReading) {
    WriteFramed(work_ / "small.qzm", 2500, 4096, 512 + 4096);
    const Shim shim("slow-write=1000");
    for (const char* threads : {"2", "4"}) {
        SCOPED_TRACE(threads);
        const ScopedEnv env("QZM_THREADS", threads);
        const fs::path out = work_ / ("out" + std::string(threads));
        // A bound that ends the run well before the machine runs short.
        const ProcessResult got =
            RunProcess(ShimmedLine("ulimit -v 4000000", {"X", Str(work_ / "small.qzm"), "-t" + Str(out)}), NoInput());
        EXPECT_EQ(got.status, 0) << got.output;
        EXPECT_EQ(FilesIn(out), 2500u);
        EXPECT_LT(got.peakKiB, 100 * 1024);
    }
}

// Writes slow only because the processor is busy elsewhere (the workers
// decoding ahead hold the cores) are no slow disk: the files are still
// written at once, on the reading thread. Writes that wait, as on a slow
// disk, hand the files to the writer's thread.
TEST_F(HardConditions, OnlyWritesThatWaitHandTheFilesToTheWriter) {
    const fs::path arc = Archive(60, 4096);
    const ScopedEnv env("QZM_THREADS", "2");
    struct Case {
        const char* shim;
        bool behind;
    };
    for (const Case& c : {Case{"busy-write=1000", false}, Case{"slow-write=1000", true}}) {
        SCOPED_TRACE(c.shim);
        const fs::path counted = work_ / "writers";
        const fs::path out = work_ / (c.behind ? "behind" : "at-once");
        const Shim shim(std::string(c.shim) + ",count-writes=" + Str(counted));
        const ProcessResult got = RunProcess(ShimmedLine("", {"X", Str(arc), "-t" + Str(out)}), NoInput());
        EXPECT_EQ(got.status, 0) << got.output;
        EXPECT_EQ(FilesIn(out), 60u);
        const unsigned long offMain = std::stoul(ReadFile(counted)); // the first of its two numbers
        if (c.behind)
            EXPECT_GT(offMain, 0u);
        else
            EXPECT_EQ(offMain, 0u);
    }
}

// A large file decoded ahead on the workers goes to the disk in pieces
// no larger than one thread writes, whether on the reading thread or
// behind it: writes of whole frames (4 MiB) ran at half the speed.
TEST_F(HardConditions, FramesDecodedAheadAreWrittenInPiecesAsOnOneThread) {
    const fs::path arc = Archive(3, 6u << 20);
    for (const char* shim : {"", "slow-write=1000,"}) {
        SCOPED_TRACE(shim);
        const ScopedEnv env("QZM_THREADS", "2");
        const fs::path counted = work_ / "writes";
        const fs::path out = work_ / (*shim ? "behind" : "at-once");
        const Shim shimmed(std::string(shim) + "count-writes=" + Str(counted));
        const ProcessResult got = RunProcess(ShimmedLine("", {"X", Str(arc), "-t" + Str(out)}), NoInput());
        EXPECT_EQ(got.status, 0) << got.output;
        EXPECT_EQ(FilesIn(out), 3u);
        std::istringstream numbers(ReadFile(counted));
        unsigned long offMain = 0, largest = 0;
        numbers >> offMain >> largest;
        EXPECT_GT(largest, 0u);
        EXPECT_LE(largest, 256u << 10);
        if (*shim) {
            EXPECT_GT(offMain, 0u); // the writer's thread wrote them
        }
    }
}

// Ctrl+C does not wait for what is queued to be written: the queue is
// dropped and the files not yet finished are removed at once.
TEST_F(HardConditions, AnInterruptionDoesNotWaitForTheQueueToBeWritten) {
    // Frames of 1 MiB, read far faster than their files are written.
    WriteFramed(work_ / "small.qzm", 4000, 4096, 1u << 20);
    const Shim shim("slow-write=5000");
    const ScopedEnv env("QZM_THREADS", "2");
    fs::create_directories(work_ / "out");
    Process p(ShimmedLine("ulimit -v 4000000", {"X", Str(work_ / "small.qzm"), "-t" + Str(work_ / "out")}), NoInput());
    ASSERT_TRUE(PollUntil([&] { return FilesIn(work_ / "out") >= 100; }));
    p.Signal(SIGINT);
    // Writing what waits takes a second or more at 5 ms a file.
    EXPECT_TRUE(p.EndsWithin(std::chrono::milliseconds(400)));
    const ProcessResult r = p.Finish();
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("Interrupted; the unfinished work was removed."), std::string::npos) << r.output;
    EXPECT_FALSE(TemporaryFileIn(work_ / "out"));
    EXPECT_LT(FilesIn(work_ / "out"), 4000u);
}

// ---------------------------------------------------------------- few descriptors

// 64 descriptors, and closing a file takes 0.3 ms as on a network file
// system: files wait to be closed, but never so many that no descriptor
// is left to make the next one.
TEST_F(HardConditions, FilesWaitingToBeWrittenLeaveDescriptorsToSpare) {
    WriteFramed(work_ / "many.qzm", 1500, 64, 1u << 20);
    const Shim shim("slow-close=300");
    const ScopedEnv env("QZM_THREADS", "4");
    const ProcessResult got =
        RunProcess(ShimmedLine("ulimit -n 64", {"X", Str(work_ / "many.qzm"), "-t" + Str(work_ / "out")}), NoInput());
    EXPECT_EQ(got.status, 0) << got.output.substr(0, 2000);
    EXPECT_EQ(got.output.find("Too many open files"), std::string::npos) << got.output.substr(0, 2000);
    EXPECT_EQ(FilesIn(work_ / "out"), 1500u);
}

// ---------------------------------------------------------------- hostile frames

// Frames that each claim 16 MiB (of zeros: a few hundred bytes each): a
// reader that decodes such frames ahead on each thread holds 16 MiB per
// thread. Memory must not grow with the threads asked for.
TEST_F(HardConditions, MemoryForLargeFramesDoesNotGrowWithTheThreads) {
    WriteFramed(work_ / "claims.qzm", 1, 128u << 20, 16u << 20, 0644, '\0');
    ASSERT_LT(fs::file_size(work_ / "claims.qzm"), 100000u);
    std::map<std::string, long> peak;
    for (const char* threads : {"1", "4", "256"}) {
        SCOPED_TRACE(threads);
        const ScopedEnv env("QZM_THREADS", threads);
        const ProcessResult tested =
            RunProcess(ShimmedLine("ulimit -v 4000000", {"T", Str(work_ / "claims.qzm")}), NoInput());
        EXPECT_EQ(tested.status, 0) << tested.output;
        peak[threads] = tested.peakKiB;
    }
    EXPECT_LT(peak["4"], 2 * peak["1"]) << peak["1"] << " KiB on one thread";
    EXPECT_LT(peak["256"], 2 * peak["1"]) << peak["1"] << " KiB on one thread";
}

// Frames of 64 tar bytes, as a tool that flushes often writes them: they
// are decoded on the workers in batches, and what the batches hold keeps
// memory within twice that of one thread, for testing and extracting.
TEST_F(HardConditions, SmallFramesOnSeveralThreadsStayWithinTheMemoryOfOne) {
    WriteFramed(work_ / "tiny.qzm", 2000, 4096, 64);
    for (const char* verb : {"T", "X"}) {
        SCOPED_TRACE(verb);
        std::map<std::string, long> peak;
        for (const char* threads : {"1", "2", "4"}) {
            SCOPED_TRACE(threads);
            const ScopedEnv env("QZM_THREADS", threads);
            const fs::path out = work_ / ("out" + std::string(threads));
            std::vector<std::string> args{verb, Str(work_ / "tiny.qzm")};
            if (std::string(verb) == "X")
                args.push_back("-t" + Str(out));
            const ProcessResult got = Archiver(args);
            EXPECT_EQ(got.status, 0) << got.output;
            peak[threads] = got.peakKiB;
            if (std::string(verb) == "X") {
                EXPECT_EQ(FilesIn(out), 2000u);
                EXPECT_EQ(ReadFile(out / "f1999"), std::string(4096, 'd'));
            }
        }
        EXPECT_LT(peak["2"], 2 * peak["1"]) << peak["1"] << " KiB on one thread";
        EXPECT_LT(peak["4"], 2 * peak["1"]) << peak["1"] << " KiB on one thread";
    }
}

// Memory that runs out while threads decode ahead is named with the entry
// being read, and what to do about it.
TEST_F(HardConditions, RunningOutOfMemoryNamesTheEntryAndFewerThreads) {
    WriteFramed(work_ / "big.qzm", 3, 3u << 20, 2u << 20);
    const ScopedEnv env("QZM_THREADS", "2");
    const Shim shim("fail-large-alloc");
    for (const char* verb : {"T", "X"}) {
        SCOPED_TRACE(verb);
        std::vector<std::string> args{verb, Str(work_ / "big.qzm")};
        if (std::string(verb) == "X")
            args.push_back("-t" + Str(work_ / "out"));
        const ProcessResult r = RunProcess(ShimmedLine("", args), NoInput());
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_TRUE(
            std::regex_search(r.output, std::regex(R"(Error: Out of memory while reading f[0-2]; with fewer )"
                                                   R"(threads it needs less \(QZM_THREADS=1 uses the least\)\.)")))
            << r.output;
        EXPECT_FALSE(TemporaryFileIn(work_));
    }
}

// ---------------------------------------------------------------- failing calls

// A file whose permissions or time cannot be set is kept, its bytes being
// whole, but named, counted, and the run fails: whether it is written at
// once or, on a slow disk with two threads, behind the reading.
TEST_F(HardConditions, PermissionsOrTimesThatCannotBeSetAreReportedByName) {
    // Mode 0600 differs from what a new file gets (0644 under umask 022).
    constexpr int kFiles = 8;
    WriteFramed(work_ / "arc.qzm", kFiles, 10, 1u << 20, 0600);
    struct Case {
        const char* shim;
        const char* threads;
        const char* what;
    };
    const std::string out = Str(work_ / "out");
    for (const Case& c : {Case{"fail-fchmod", "1", "permissions"}, Case{"fail-futimens", "1", "time"},
                          Case{"fail-fchmod,slow-write=5000", "2", "permissions"},
                          Case{"fail-futimens,slow-write=5000", "2", "time"}}) {
        SCOPED_TRACE(c.shim);
        fs::remove_all(work_ / "out");
        const Shim shim(c.shim);
        const ScopedEnv threads("QZM_THREADS", c.threads);
        const ProcessResult got = RunProcess(ShimmedLine("", {"X", Str(work_ / "arc.qzm"), "-t" + out}), NoInput(022));
        EXPECT_EQ(got.status, 1) << got.output;
        for (int i = 0; i < kFiles; ++i) {
            const std::string f = "f" + std::to_string(i);
            EXPECT_NE(got.output.find("Cannot set the stored " + std::string(c.what) + " of " + out + "/" + f +
                                      ": Input/output error.\n"),
                      std::string::npos)
                << got.output;
            EXPECT_EQ(ReadFile(work_ / "out" / f), std::string(10, 'd'));
        }
        const std::string last = got.output.substr(got.output.rfind('\n', got.output.size() - 2) + 1);
        EXPECT_EQ(last.substr(last.find(" s; ") + 4), "8 files kept without their stored permissions or time.\n")
            << got.output;
    }
}

} // namespace
