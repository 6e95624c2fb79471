// The bundled archiver, run as a separate process on temporary folders,
// with the argument lists the console layer hands it.
#include "core/commands.h"
#include "core/printable.h"
#include "tests/support/test_support.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using arkvel::testing::Input;
using arkvel::testing::Process;
using arkvel::testing::ProcessOptions;
using arkvel::testing::ProcessResult;
using arkvel::testing::ReadFile;
using arkvel::testing::RunProcess;
using arkvel::testing::ScopedEnv;
using arkvel::testing::TempFolder;
using arkvel::testing::WaitUntil;
using arkvel::testing::WriteFile;

std::string Str(const fs::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng());
    return s;
}

// The archiver's command line.
std::vector<std::string> ArchiverLine(const std::vector<std::string>& args) {
    std::vector<std::string> line{ARCHIVER_PATH};
    line.insert(line.end(), args.begin(), args.end());
    return line;
}

// The archiver reads `input` on its standard input (a file, never a
// terminal), in the given current folder or else the test's.
ProcessOptions ArchiverOptions(const std::string& input = "", const fs::path& cwd = {}) {
    ProcessOptions o;
    o.folder = cwd;
    o.input = Input::Text;
    o.inputText = input;
    return o;
}

ProcessResult Archiver(const std::vector<std::string>& args, const ProcessOptions& o) {
    return RunProcess(ArchiverLine(args), o);
}

ProcessResult Archiver(const std::vector<std::string>& args, const std::string& input = "", const fs::path& cwd = {}) {
    return Archiver(args, ArchiverOptions(input, cwd));
}

// A folder's contents: relative name -> "<dir>" or size and content hash.
using Tree = std::map<std::string, std::string>;

std::string Fingerprint(const std::string& content) {
    return std::to_string(content.size()) + ":" + std::to_string(std::hash<std::string>{}(content));
}

Tree Snapshot(const fs::path& root) {
    Tree t;
    if (!fs::exists(root))
        return t;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = Str(it->path().lexically_relative(root));
        if (it->is_symlink())
            t[rel] = "<link>";
        else if (it->is_directory())
            t[rel + "/"] = "<dir>";
        else
            t[rel] = Fingerprint(ReadFile(it->path()));
    }
    return t;
}

std::string Base(const std::string& rel) {
    const auto slash = rel.rfind('/');
    return slash == std::string::npos ? rel : rel.substr(slash + 1);
}

bool HasPartFiles(const fs::path& root) {
    for (const auto& [name, kind] : Snapshot(root))
        if (Base(name).rfind(".qzm-", 0) == 0)
            return true;
    return false;
}

struct Crafted {
    std::string name;
    enum Kind { File, Folder, Symlink, Hardlink } kind = File;
    std::string data; // content, or the link's target
    unsigned mode = 0644;
    long long mtime = 0;
};

// A tar.zst written with the archive library directly, holding whatever
// names and entry kinds a hostile archive could carry.
void WriteCrafted(const fs::path& path, const std::vector<Crafted>& entries) {
    archive* a = archive_write_new();
    archive_write_add_filter_zstd(a);
    archive_write_set_format_pax_restricted(a);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const auto& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, e.mode);
        archive_entry_set_mtime(entry, static_cast<time_t>(e.mtime), 0);
        switch (e.kind) {
            case Crafted::File:
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
                break;
            case Crafted::Folder:
                archive_entry_set_filetype(entry, AE_IFDIR);
                break;
            case Crafted::Symlink:
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, e.data.c_str());
                break;
            case Crafted::Hardlink:
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_hardlink(entry, e.data.c_str());
                break;
        }
        ASSERT_EQ(archive_write_header(a, entry), ARCHIVE_OK);
        if (e.kind == Crafted::File)
            archive_write_data(a, e.data.data(), e.data.size());
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// The archiver on a terminal of its own, driven like a user at a console:
// wait for a prompt, answer it.
class Terminal {
public:
    explicit Terminal(const std::vector<std::string>& args) {
        const std::vector<std::string> line = ArchiverLine(args);
        std::vector<char*> argv;
        for (const auto& a : line)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            execv(argv[0], argv.data());
            _exit(127);
        }
    }

    ~Terminal() {
        if (pid_ > 0 && !finished_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }

    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Reads until `text` shows up after the previous match; false when it
    // has not within the bound or the program ended first.
    bool Expect(const std::string& text) {
        while (seen_.find(text, mark_) == std::string::npos)
            if (!ReadSome())
                return false;
        mark_ = seen_.find(text, mark_) + text.size();
        return true;
    }

    void Send(const std::string& line) {
        const std::string bytes = line + "\n";
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Reads the rest of the output and returns the exit status.
    int Finish() {
        while (ReadSome()) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        finished_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& Output() const { return seen_; }

private:
    bool ReadSome() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    bool finished_ = false;
    std::string seen_;
    std::size_t mark_ = 0;
};

const std::string kPassphrase = "correct horse battery";

class StandinTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { shared_.reset(); }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        folder_ = std::make_unique<TempFolder>("standin-" + name);
        work_ = folder_->path();
    }

    void TearDown() override { folder_.reset(); }

    // The tree every round trip stores: unicode names, an empty file, an
    // empty folder, nested folders and a 20 MB file. Made on first use.
    static fs::path Src() {
        if (shared_)
            return shared_->path() / "src";
        shared_ = std::make_unique<TempFolder>("standin-src");
        const fs::path src = shared_->path() / "src";
        WriteFile(src / "a.txt", "alpha\n");
        WriteFile(src / "empty.txt", "");
        WriteFile(src / "naïve ü 日本.txt", "unicode\n");
        WriteFile(src / "sub" / "other.txt", "other\n");
        WriteFile(src / "sub" / "deeper" / "d.txt", "deep\n");
        fs::create_directories(src / "emptydir");
        // Random blocks between runs of text: compressible, but not trivially.
        std::string big = RandomBytes(20u << 20, 7);
        const std::string text = "a line of text that repeats through the big file\n";
        for (std::size_t at = 0; at + 8192 <= big.size(); at += 16384)
            for (std::size_t i = 0; i < 8192; ++i)
                big[at + i] = text[i % text.size()];
        WriteFile(src / "big.bin", big);
        return src;
    }

    // What extracting the stored `src` folder should give.
    static Tree Expected(bool keepPaths, bool recurse) {
        Tree expected;
        if (keepPaths)
            expected["src/"] = "<dir>";
        for (const auto& [rel, kind] : Snapshot(Src())) {
            const bool nested = rel.find('/') != std::string::npos && rel.find('/') != rel.size() - 1;
            const bool folder = kind == "<dir>";
            if (!recurse && (nested || folder))
                continue;
            if (keepPaths)
                expected["src/" + rel] = kind;
            else if (!folder)
                expected[Base(rel)] = kind;
        }
        return expected;
    }

    static std::unique_ptr<TempFolder> shared_;
    std::unique_ptr<TempFolder> folder_;
    fs::path work_;
};

std::unique_ptr<TempFolder> StandinTest::shared_;

// ---------------------------------------------------------------- round trips

struct RoundTripCase {
    const char* label;
    std::vector<std::string> switches;
    bool recurse;
    bool keepPaths;
    const char* cipherTitle;
    const char* levelText;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.label; }

class RoundTrip : public StandinTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, ExtractsWhatWasStoredAndListsTheSettings) {
    const RoundTripCase& c = GetParam();
    const bool encrypted = std::string(c.cipherTitle) != "none";
    const std::string input = encrypted ? kPassphrase + "\n" : "";

    std::vector<std::string> create{"C"};
    create.insert(create.end(), c.switches.begin(), c.switches.end());
    if (c.recurse)
        create.push_back("-R");
    create.push_back(Str(work_ / "photos"));
    create.push_back(Str(Src()));
    const ProcessResult made = Archiver(create, input);
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_TRUE(fs::exists(work_ / "photos.qzm"));
    EXPECT_EQ(made.output.find(kPassphrase), std::string::npos);

    const ProcessResult listed = Archiver({"L", Str(work_ / "photos.qzm")}, input);
    ASSERT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find(std::string("Cipher: ") + c.cipherTitle + "; compression: " + c.levelText + "."),
              std::string::npos)
        << listed.output;
    EXPECT_NE(listed.output.find("src/naïve ü 日本.txt"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find(c.recurse ? "total in 6 files and 4 folders" : "total in 4 files and 1 folders"),
              std::string::npos)
        << listed.output;

    std::vector<std::string> extract{"X"};
    if (c.keepPaths)
        extract.push_back("-pn");
    extract.push_back(Str(work_ / "photos.qzm"));
    extract.push_back("-t" + Str(work_ / "restore"));
    const ProcessResult got = Archiver(extract, input);
    ASSERT_EQ(got.status, 0) << got.output;
    EXPECT_EQ(Snapshot(work_ / "restore"), Expected(c.keepPaths, c.recurse));
}

// The switches as the front end's options dialog appends them, so the
// front end's cipher and level tables are checked against the archiver's.
std::string Switch(const std::string& appended) { return appended.substr(1); }

using arkvel::Cipher;
using arkvel::CipherSwitch;
using arkvel::Compression;
using arkvel::CompressionSwitch;

INSTANTIATE_TEST_SUITE_P(
    CiphersAndLevels, RoundTrip,
    ::testing::Values(
        RoundTripCase{"PlainFast", {Switch(CompressionSwitch(Compression::Basic))}, true, true, "none", "fast (-M1)"},
        RoundTripCase{"PlainDefaultLevel", {}, false, true, "none", "normal (-M2)"},
        RoundTripCase{"PlainStrongest",
                      {Switch(CompressionSwitch(Compression::Advanced))},
                      true,
                      false,
                      "none",
                      "strongest (-M3)"},
        RoundTripCase{"Aes",
                      {Switch(CipherSwitch(Cipher::Aes)), Switch(CompressionSwitch(Compression::Basic))},
                      true,
                      true,
                      "AES-256",
                      "fast (-M1)"},
        RoundTripCase{"Blowfish",
                      {Switch(CipherSwitch(Cipher::Blowfish)), Switch(CompressionSwitch(Compression::Improved))},
                      true,
                      false,
                      "Blowfish",
                      "normal (-M2)"},
        RoundTripCase{"Cast128",
                      {Switch(CipherSwitch(Cipher::Cast128)), Switch(CompressionSwitch(Compression::Basic))},
                      false,
                      true,
                      "CAST-128",
                      "fast (-M1)"},
        RoundTripCase{"TripleDes",
                      {Switch(CipherSwitch(Cipher::TripleDes)), Switch(CompressionSwitch(Compression::Basic))},
                      false,
                      false,
                      "Triple-DES",
                      "fast (-M1)"},
        RoundTripCase{"Serpent",
                      {Switch(CipherSwitch(Cipher::Serpent)), Switch(CompressionSwitch(Compression::Advanced))},
                      true,
                      true,
                      "Serpent",
                      "strongest (-M3)"},
        RoundTripCase{"Twofish",
                      {Switch(CipherSwitch(Cipher::Twofish)), Switch(CompressionSwitch(Compression::Improved))},
                      true,
                      false,
                      "Twofish",
                      "normal (-M2)"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StandinTest, FileSourcesAreStoredByNameAndExtractIntoTheCurrentFolder) {
    const ProcessResult made =
        Archiver({"C", Str(work_ / "picked"), Str(Src() / "a.txt"), Str(Src() / "sub" / "other.txt")});
    ASSERT_EQ(made.status, 0) << made.output;
    fs::create_directories(work_ / "here");
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "picked.qzm")}, "", work_ / "here");
    ASSERT_EQ(got.status, 0) << got.output;
    const Tree tree = Snapshot(work_ / "here");
    EXPECT_EQ(tree, (Tree{{"a.txt", Fingerprint("alpha\n")}, {"other.txt", Fingerprint("other\n")}}));
}

TEST_F(StandinTest, TheArchiveExtensionIsAddedOnlyWhenMissing) {
    WriteFile(work_ / "in" / "f.txt", "x");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain.qzm"}, {"typed.qzm", "typed.qzm"}, {"upper.QZM", "upper.QZM"}, {"other.tar", "other.tar.qzm"}};
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        const ProcessResult r = Archiver({"C", Str(work_ / typed), Str(work_ / "in")});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(fs::is_regular_file(work_ / written));
    }
    EXPECT_FALSE(fs::exists(work_ / "typed.qzm.qzm"));
}

TEST_F(StandinTest, UnencryptedArchivesOpenWithOtherTools) {
    const ProcessResult made = Archiver({"C", "-R", Str(work_ / "photos"), Str(Src())});
    ASSERT_EQ(made.status, 0) << made.output;
    const std::vector<std::string> tools = {"bsdtar -xf", "tar --zstd -xf"};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        SCOPED_TRACE(tools[i]);
        const fs::path dest = work_ / ("tool" + std::to_string(i));
        fs::create_directories(dest);
        const std::string cmd = tools[i] + " '" + Str(work_ / "photos.qzm") + "' -C '" + Str(dest) + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_EQ(Snapshot(dest), Expected(true, true));
    }
}

TEST_F(StandinTest, RepeatedSwitchesUseTheLastAndSaySo) {
    WriteFile(work_ / "in" / "r.bin", RandomBytes(20000, 3));
    const ProcessResult made = Archiver(
        {"C", "-CB", "-M1", "-U5", "-CT", "-M3", "-U900", Str(work_ / "arc"), Str(work_ / "in")}, kPassphrase + "\n");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("-CT is used; the earlier -CB is ignored"), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("-M3 is used; the earlier -M1 is ignored"), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("-U900 is used; the earlier -U5 is ignored"), std::string::npos) << made.output;
    EXPECT_FALSE(fs::exists(work_ / "arc.qzm.002"));
    const ProcessResult listed = Archiver({"L", Str(work_ / "arc.qzm")}, kPassphrase + "\n");
    EXPECT_NE(listed.output.find("Cipher: Twofish; compression: strongest (-M3)."), std::string::npos) << listed.output;
}

TEST_F(StandinTest, MemoryStaysBoundedWhateverTheFileSize) {
    // A 64 MB file: holding it, or the archive, in memory would pass the
    // limits below. Sealed archives add the 64 MiB of key derivation; each
    // thread more holds one frame (4 MiB of tar bytes, and as much
    // compressed) and one chunk more.
    WriteFile(work_ / "in" / "large.bin", RandomBytes(64u << 20, 9));
    struct Case {
        const char* threads;
        std::vector<std::string> switches;
        long limitKiB;
    };
    const std::vector<Case> cases = {{"1", {"-M1"}, 32 * 1024},
                                     {"4", {"-M1"}, 60 * 1024},
                                     {"1", {"-CA", "-M2"}, 100 * 1024},
                                     {"4", {"-CA", "-M2"}, 130 * 1024}};
    for (const auto& [threads, switches, limitKiB] : cases) {
        SCOPED_TRACE(switches.front() + " on " + threads + " threads");
        const ScopedEnv env("QZM_THREADS", threads);
        fs::remove(work_ / "arc.qzm");
        fs::remove_all(work_ / "out");
        std::vector<std::string> create{"C"};
        create.insert(create.end(), switches.begin(), switches.end());
        create.insert(create.end(), {Str(work_ / "arc"), Str(work_ / "in")});
        const ProcessResult made = Archiver(create, kPassphrase + "\n");
        ASSERT_EQ(made.status, 0) << made.output;
        EXPECT_LT(made.peakKiB, limitKiB);
        const ProcessResult got =
            Archiver({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}, kPassphrase + "\n");
        ASSERT_EQ(got.status, 0) << got.output;
        EXPECT_LT(got.peakKiB, limitKiB);
        EXPECT_EQ(fs::file_size(work_ / "out" / "large.bin"), 64u << 20);
    }
}

TEST_F(StandinTest, TheArchiveDoesNotDependOnTheThreadCount) {
    // Small files sharing frames, a large file cut into several, volumes.
    for (int i = 0; i < 300; ++i)
        WriteFile(work_ / "in" / "many" / ("f" + std::to_string(i) + ".txt"), RandomBytes(30000, i) + "text\n");
    for (const auto& switches : {std::vector<std::string>{"-M1"}, std::vector<std::string>{"-M2", "-U3000"}}) {
        SCOPED_TRACE(switches.back());
        std::map<std::string, std::vector<std::string>> made; // threads -> volumes' bytes
        for (const char* threads : {"1", "4", "3"}) {
            const ScopedEnv env("QZM_THREADS", threads);
            const fs::path folder = work_ / ("t" + std::string(threads) + switches.back());
            fs::create_directories(folder);
            std::vector<std::string> create{"C", "-R"};
            create.insert(create.end(), switches.begin(), switches.end());
            create.insert(create.end(), {Str(folder / "arc"), Str(work_ / "in"), Str(Src())});
            const ProcessResult r = Archiver(create);
            ASSERT_EQ(r.status, 0) << r.output;
            for (const auto& entry : fs::directory_iterator(folder))
                made[threads].push_back(Str(entry.path().filename()) + ":" + ReadFile(entry.path()));
            std::sort(made[threads].begin(), made[threads].end());
        }
        EXPECT_GE(made["1"].size(), switches.size() == 2 ? 3u : 1u);
        EXPECT_TRUE(made["1"] == made["4"]) << "1 and 4 threads made different archives";
        EXPECT_TRUE(made["1"] == made["3"]) << "1 and 3 threads made different archives";
    }
}

// ---------------------------------------------------------------- volumes

struct VolumeCase {
    const char* label;
    std::vector<std::string> switches;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.label; }

class Volumes : public StandinTest, public ::testing::WithParamInterface<VolumeCase> {
protected:
    // Splits a mostly incompressible tree into 64 KiB volumes.
    std::vector<fs::path> MakeVolumes() {
        WriteFile(work_ / "in" / "a.txt", "first\n");
        WriteFile(work_ / "in" / "r.bin", RandomBytes(400000, 11));
        std::vector<std::string> args{"C"};
        args.insert(args.end(), GetParam().switches.begin(), GetParam().switches.end());
        args.insert(args.end(), {"-U64", Str(work_ / "vol"), Str(work_ / "in")});
        const ProcessResult made = Archiver(args, kPassphrase + "\n");
        EXPECT_EQ(made.status, 0) << made.output;
        std::vector<fs::path> volumes{work_ / "vol.qzm"};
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
    EXPECT_FALSE(fs::exists(work_ / "out"));
    const ProcessResult got = Archiver({"X", "-pn", Str(volumes[0]), "-t" + Str(work_ / "out")}, kPassphrase + "\n");
    ASSERT_EQ(got.status, 0) << got.output;
    EXPECT_EQ(Snapshot(work_ / "out" / "in"), Snapshot(work_ / "in"));
}

TEST_P(Volumes, AMissingVolumeIsNamedAndLeavesNoPartialFile) {
    const auto volumes = MakeVolumes();
    ASSERT_GE(volumes.size(), 7u);
    for (const std::size_t gone : {std::size_t{2}, volumes.size() - 1}) {
        SCOPED_TRACE(gone);
        const fs::path aside = work_ / "aside";
        fs::rename(volumes[gone], aside);
        const fs::path out = work_ / ("out" + std::to_string(gone));
        const ProcessResult got = Archiver({"X", "-pn", Str(volumes[0]), "-t" + Str(out)}, kPassphrase + "\n");
        EXPECT_NE(got.status, 0);
        EXPECT_NE(got.output.find(Str(volumes[gone].filename()) + " is missing"), std::string::npos) << got.output;
        EXPECT_FALSE(fs::exists(out / "in" / "r.bin"));
        EXPECT_FALSE(HasPartFiles(out));
        fs::rename(aside, volumes[gone]);
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndSealed, Volumes,
                         ::testing::Values(VolumeCase{"Plain", {}}, VolumeCase{"Blowfish", {"-CB"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- damage

TEST_F(StandinTest, AWrongPassphraseIsReportedBeforeAnythingIsWritten) {
    WriteFile(work_ / "in" / "a.txt", "secret\n");
    ASSERT_EQ(Archiver({"C", "-CS", Str(work_ / "arc"), Str(work_ / "in")}, kPassphrase + "\n").status, 0);
    for (const char* verb : {"X", "L", "T"}) {
        SCOPED_TRACE(verb);
        std::vector<std::string> args{verb, Str(work_ / "arc.qzm")};
        if (std::string(verb) == "X")
            args.push_back("-t" + Str(work_ / "out"));
        const ProcessResult r = Archiver(args, "not the passphrase\n");
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.output.find("Wrong passphrase"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("secret"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(work_ / "out"));
}

struct DamageCase {
    const char* label;
    std::vector<std::string> switches;
    std::function<void(std::string&)> damage;
    const char* message;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class Damage : public StandinTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, IsReportedAndTheDamagedFileIsRemoved) {
    const DamageCase& c = GetParam();
    WriteFile(work_ / "in" / "a.txt", "first\n");
    WriteFile(work_ / "in" / "r.bin", RandomBytes(3u << 20, 5));
    std::vector<std::string> args{"C"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    args.insert(args.end(), {Str(work_ / "arc"), Str(work_ / "in")});
    ASSERT_EQ(Archiver(args, kPassphrase + "\n").status, 0);
    std::string bytes = ReadFile(work_ / "arc.qzm");
    c.damage(bytes);
    WriteFile(work_ / "arc.qzm", bytes);

    const ProcessResult got =
        Archiver({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}, kPassphrase + "\n");
    EXPECT_EQ(got.status, 1);
    EXPECT_NE(got.output.find(c.message), std::string::npos) << got.output;
    EXPECT_FALSE(HasPartFiles(work_ / "out"));
    EXPECT_FALSE(fs::exists(work_ / "out" / "in" / "r.bin"));
    const ProcessResult tested = Archiver({"T", Str(work_ / "arc.qzm")}, kPassphrase + "\n");
    EXPECT_EQ(tested.status, 1) << tested.output;
    EXPECT_NE(tested.output.find(c.message), std::string::npos) << tested.output;
}

void Truncate(std::string& b) { b.resize(b.size() - 1000); }
void FlipMiddle(std::string& b) { b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x04); }
void CutAtChunk(std::string& b) { b.resize(92 + (1u << 20) + 32); }

INSTANTIATE_TEST_SUITE_P(TruncatedAndFlipped, Damage,
                         ::testing::Values(DamageCase{"PlainTruncated", {}, Truncate, "may be truncated"},
                                           DamageCase{"PlainFlipped", {}, FlipMiddle, "damaged"},
                                           DamageCase{"SealedTruncated", {"-CA"}, Truncate, "may be truncated"},
                                           DamageCase{"SealedCutAtChunkEdge", {"-CD"}, CutAtChunk, "may be truncated"},
                                           DamageCase{"SealedFlipped", {"-CT"}, FlipMiddle, "failed verification"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StandinTest, DamageInAnyFrameKeepsOnlyIntactFiles) {
    // Files sharing frames and a large file cut into several, so the
    // damage lands in different frames while later ones decode ahead.
    for (int i = 0; i < 8; ++i)
        WriteFile(work_ / "in" / ("f" + std::to_string(i) + ".bin"), RandomBytes(1u << 20, 60 + i) + "end\n");
    WriteFile(work_ / "in" / "large.bin", RandomBytes(10u << 20, 70));
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    const std::string bytes = ReadFile(work_ / "arc.qzm");
    const Tree source = Snapshot(work_ / "in");
    for (int tenth = 1; tenth <= 9; ++tenth) {
        SCOPED_TRACE(tenth);
        std::string damaged = bytes;
        const std::size_t at = damaged.size() * static_cast<std::size_t>(tenth) / 10;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        WriteFile(work_ / "bad.qzm", damaged);
        const fs::path out = work_ / ("out" + std::to_string(tenth));
        const ProcessResult got = Archiver({"X", Str(work_ / "bad.qzm"), "-t" + Str(out)});
        EXPECT_EQ(got.status, 1) << got.output;
        EXPECT_NE(got.output.find("damaged"), std::string::npos) << got.output;
        EXPECT_FALSE(HasPartFiles(out));
        const Tree kept = Snapshot(out);
        EXPECT_LT(kept.size(), source.size());
        for (const auto& [name, print] : kept)
            EXPECT_EQ(print, source.at(name)) << name << " was kept but differs";
        if (tenth >= 5) {
            EXPECT_FALSE(kept.empty()) << "the files before the damage were not kept";
        }
    }
}

// Whether a temporary file lies in the folder or below, by name alone.
bool TemporaryFileIn(const fs::path& folder) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (Str(it->path().filename()).rfind(".qzm-", 0) == 0)
            return true;
    return false;
}

TEST_F(StandinTest, AnInterruptionWhileThreadsWorkLeavesNoTemporaryFile) {
    const ScopedEnv env("QZM_THREADS", "4");
    WriteFile(work_ / "in" / "large.bin", RandomBytes(48u << 20, 80));
    for (int i = 0; i < 1500; ++i)
        WriteFile(work_ / "in" / "many" / ("f" + std::to_string(i)), RandomBytes(4000, i));
    // Signals as soon as a temporary file shows, while the work goes on.
    const auto signalOnceWriting = [&](const std::vector<std::string>& args, const fs::path& where) {
        Process p(ArchiverLine(args), ArchiverOptions());
        EXPECT_TRUE(WaitUntil([&] { return TemporaryFileIn(where); }));
        p.Signal(SIGINT);
        const ProcessResult r = p.Finish();
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("Interrupted"), std::string::npos) << r.output;
        EXPECT_FALSE(TemporaryFileIn(where));
    };
    {
        SCOPED_TRACE("create");
        fs::create_directories(work_ / "cut");
        signalOnceWriting({"C", "-M3", "-R", Str(work_ / "cut" / "arc"), Str(work_ / "in")}, work_ / "cut");
        EXPECT_FALSE(fs::exists(work_ / "cut" / "arc.qzm"));
    }
    {
        SCOPED_TRACE("extract");
        ASSERT_EQ(Archiver({"C", "-M1", "-R", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
        fs::create_directories(work_ / "out");
        signalOnceWriting({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}, work_ / "out");
        EXPECT_LT(Snapshot(work_ / "out").size(), 1503u);
    }
}

// Files may grow to `bytes` at most for the programs started meanwhile;
// past it a write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN); // inherited: a failed write, not the end of the program
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST_F(StandinTest, AFullDiskWhileThreadsWorkIsReportedOnceAndLeavesNoTemporaryFile) {
    const ScopedEnv env("QZM_THREADS", "4");
    WriteFile(work_ / "in" / "small.txt", "small\n");
    WriteFile(work_ / "in" / "large.bin", RandomBytes(24u << 20, 81));
    for (const auto& switches : {std::vector<std::string>{"-M1"}, std::vector<std::string>{"-CT"}}) {
        SCOPED_TRACE(switches.front());
        const FileSizeLimit limit(6u << 20);
        std::vector<std::string> create{"C"};
        create.insert(create.end(), switches.begin(), switches.end());
        create.insert(create.end(), {Str(work_ / "full" / "arc"), Str(work_ / "in")});
        fs::create_directories(work_ / "full");
        const ProcessResult r = Archiver(create, kPassphrase + "\n");
        EXPECT_EQ(r.status, 1) << r.output;
        const std::string error = "Writing the archive failed (is the disk full?).";
        EXPECT_NE(r.output.find(error), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(error), r.output.rfind(error)) << r.output;
        EXPECT_FALSE(fs::exists(work_ / "full" / "arc.qzm"));
        EXPECT_FALSE(HasPartFiles(work_ / "full"));
    }
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    const FileSizeLimit limit(6u << 20);
    const ProcessResult got = Archiver({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 1) << got.output;
    const std::string error = "Cannot write " + Str(work_ / "out" / "large.bin") + " (is the disk full?).";
    EXPECT_NE(got.output.find(error), std::string::npos) << got.output;
    EXPECT_EQ(got.output.find(error), got.output.rfind(error)) << got.output;
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"small.txt", Fingerprint("small\n")}}));
}

// ---------------------------------------------------------------- hostile archives

TEST_F(StandinTest, EntriesLeadingOutOfTheDestinationAreRefusedByName) {
    const std::string absolute = Str(work_ / "abs.txt");
    WriteCrafted(work_ / "bad.qzm", {{"good.txt", Crafted::File, "fine\n"},
                                     {"../evil.txt", Crafted::File, "x"},
                                     {"sub/../../evil2.txt", Crafted::File, "x"},
                                     {absolute, Crafted::File, "x"},
                                     {"C:\\evil3.txt", Crafted::File, "x"},
                                     {"link", Crafted::Symlink, Str(work_)},
                                     {"hard", Crafted::Hardlink, "good.txt"},
                                     {"after.txt", Crafted::File, "after\n"}});
    for (const bool keepPaths : {true, false}) {
        SCOPED_TRACE(keepPaths);
        const fs::path dest = work_ / "dest" / (keepPaths ? "pn" : "flat");
        std::vector<std::string> args{"X"};
        if (keepPaths)
            args.push_back("-pn");
        args.insert(args.end(), {Str(work_ / "bad.qzm"), "-t" + Str(dest)});
        const ProcessResult got = Archiver(args);
        EXPECT_NE(got.status, 0);
        for (const std::string& name : {std::string("../evil.txt"), std::string("sub/../../evil2.txt"), absolute,
                                        std::string("link"), std::string("hard")})
            EXPECT_NE(got.output.find("Refused " + name + ":"), std::string::npos) << name << "\n" << got.output;
        // On POSIX a drive letter and '\\' are ordinary characters of a name.
        EXPECT_EQ(Snapshot(dest), (Tree{{"good.txt", Fingerprint("fine\n")},
                                        {"C:\\evil3.txt", Fingerprint("x")},
                                        {"after.txt", Fingerprint("after\n")}}));
    }
    EXPECT_FALSE(fs::exists(work_ / "abs.txt"));
    EXPECT_FALSE(fs::exists(work_ / "dest" / "evil.txt"));
    // Listing shows such names as they are stored, and an archive made by
    // another tool has no level record.
    const ProcessResult listed = Archiver({"L", Str(work_ / "bad.qzm")});
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("  ../evil.txt\n"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("Cipher: none; compression: zstd, level not recorded."), std::string::npos)
        << listed.output;
    EXPECT_FALSE(fs::exists(work_ / "evil2.txt"));
}

TEST_F(StandinTest, ALinkAlreadyInTheDestinationIsNotFollowed) {
    fs::create_directories(work_ / "outside");
    fs::create_directories(work_ / "dest");
    fs::create_directory_symlink(work_ / "outside", work_ / "dest" / "out");
    WriteCrafted(work_ / "bad.qzm", {{"out/x.txt", Crafted::File, "x"}});
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "bad.qzm"), "-t" + Str(work_ / "dest")});
    EXPECT_NE(got.status, 0);
    EXPECT_NE(got.output.find("Refused out/x.txt"), std::string::npos) << got.output;
    EXPECT_TRUE(fs::is_empty(work_ / "outside"));
}

// ---------------------------------------------------------------- existing files

TEST_F(StandinTest, AnExistingArchiveIsNotReplacedWithoutAConsole) {
    WriteFile(work_ / "in" / "a.txt", "new\n");
    WriteFile(work_ / "arc.qzm", "the old archive");
    const ProcessResult r = Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("already exists"), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(work_ / "arc.qzm"), "the old archive");
    EXPECT_FALSE(HasPartFiles(work_));
}

TEST_F(StandinTest, ExistingFilesAreSkippedAndReportedWithoutAConsole) {
    WriteFile(work_ / "in" / "a.txt", "new a\n");
    WriteFile(work_ / "in" / "b.txt", "new b\n");
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    WriteFile(work_ / "out" / "a.txt", "kept\n");
    const ProcessResult r = Archiver({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("Skipped in/a.txt"), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(work_ / "out" / "a.txt"), "kept\n");
    EXPECT_EQ(ReadFile(work_ / "out" / "b.txt"), "new b\n");
}

// ---------------------------------------------------------------- on a terminal

TEST_F(StandinTest, OnATerminalThePassphraseIsAskedTwiceWithoutEcho) {
    WriteFile(work_ / "in" / "a.txt", "secret text\n");
    const std::vector<std::string> create{"C", "-CC", Str(work_ / "arc"), Str(work_ / "in")};
    {
        Terminal t(create);
        ASSERT_TRUE(t.Expect("Passphrase: ")) << t.Output();
        t.Send("first try");
        ASSERT_TRUE(t.Expect("Passphrase again: ")) << t.Output();
        t.Send("second try");
        EXPECT_EQ(t.Finish(), 1);
        EXPECT_NE(t.Output().find("differ"), std::string::npos) << t.Output();
        EXPECT_FALSE(fs::exists(work_ / "arc.qzm"));
    }
    {
        Terminal t(create);
        ASSERT_TRUE(t.Expect("Passphrase: ")) << t.Output();
        t.Send(kPassphrase);
        ASSERT_TRUE(t.Expect("Passphrase again: ")) << t.Output();
        t.Send(kPassphrase);
        EXPECT_EQ(t.Finish(), 0) << t.Output();
        EXPECT_EQ(t.Output().find(kPassphrase), std::string::npos) << t.Output();
    }
    Terminal t({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    ASSERT_TRUE(t.Expect("Passphrase: ")) << t.Output();
    t.Send(kPassphrase);
    EXPECT_EQ(t.Finish(), 0) << t.Output();
    EXPECT_EQ(t.Output().find(kPassphrase), std::string::npos) << t.Output();
    EXPECT_EQ(ReadFile(work_ / "out" / "a.txt"), "secret text\n");
}

TEST_F(StandinTest, OnATerminalAnArchiveIsReplacedOnlyAfterYes) {
    WriteFile(work_ / "in" / "a.txt", "new\n");
    WriteFile(work_ / "arc.qzm", "the old archive");
    WriteFile(work_ / "arc.qzm.002", "its second volume");
    for (const auto& [answer, replaced] : {std::pair{"n", false}, std::pair{"y", true}}) {
        SCOPED_TRACE(answer);
        Terminal t({"C", Str(work_ / "arc"), Str(work_ / "in")});
        ASSERT_TRUE(t.Expect("Replace it? [y/n] ")) << t.Output();
        t.Send(answer);
        EXPECT_EQ(t.Finish(), replaced ? 0 : 1) << t.Output();
        EXPECT_EQ(ReadFile(work_ / "arc.qzm") != "the old archive", replaced);
        EXPECT_EQ(fs::exists(work_ / "arc.qzm.002"), !replaced);
    }
    EXPECT_EQ(Archiver({"L", Str(work_ / "arc.qzm")}).status, 0);
}

struct OverwriteCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> dialogue; // file asked about, answer
    std::string expected;                                      // per file a..d: N new, O old
    int status;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.label; }

class Overwrite : public StandinTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(Overwrite, OnATerminalEachExistingFileIsAskedAbout) {
    const OverwriteCase& c = GetParam();
    const std::string names = "abcd";
    for (char n : names) {
        WriteFile(work_ / "in" / (std::string(1, n) + ".txt"), "new\n");
        WriteFile(work_ / "out" / (std::string(1, n) + ".txt"), "old\n");
    }
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    Terminal t({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    for (const auto& [file, answer] : c.dialogue) {
        ASSERT_TRUE(t.Expect(file + " exists. Overwrite? [y]es, [n]o, [a]ll, [q]uit: ")) << t.Output();
        t.Send(answer);
    }
    EXPECT_EQ(t.Finish(), c.status) << t.Output();
    std::size_t questions = 0;
    for (auto at = t.Output().find("Overwrite?"); at != std::string::npos; at = t.Output().find("Overwrite?", at + 1))
        ++questions;
    EXPECT_EQ(questions, c.dialogue.size()) << t.Output();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ReadFile(work_ / "out" / (std::string(1, names[i]) + ".txt")),
                  c.expected[i] == 'N' ? "new\n" : "old\n")
            << names[i];
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Overwrite,
    ::testing::Values(OverwriteCase{"YesNoAll", {{"a.txt", "y"}, {"b.txt", "n"}, {"c.txt", "a"}}, "NONN", 1},
                      OverwriteCase{
                          "YesToEach", {{"a.txt", "y"}, {"b.txt", "y"}, {"c.txt", "y"}, {"d.txt", "y"}}, "NNNN", 0},
                      OverwriteCase{"Quit", {{"a.txt", "n"}, {"b.txt", "q"}}, "OOOO", 1}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- damage found late

// A plain archive checks its data only at the end of each zstd frame:
// every file of a frame that fails is removed, and named.
TEST_F(StandinTest, AFileWhoseFrameFailsIsNotKeptAndIsNamed) {
    WriteFile(work_ / "in" / "a.txt", "alpha\n");
    WriteFile(work_ / "in" / "b.bin", RandomBytes(600000, 21));   // stored raw, late in the first frame
    WriteFile(work_ / "in" / "r.bin", RandomBytes(5u << 20, 22)); // starts a frame of its own
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    const ProcessResult tested = Archiver({"T", Str(work_ / "arc.qzm")});
    EXPECT_EQ(tested.status, 0) << tested.output;
    EXPECT_NE(tested.output.find("Everything verified: 3 files, 1 folders"), std::string::npos) << tested.output;

    std::string bytes = ReadFile(work_ / "arc.qzm");
    bytes[500000] = static_cast<char>(bytes[500000] ^ 0x10);
    WriteFile(work_ / "bad.qzm", bytes);
    const Tree before = Snapshot(work_);
    const ProcessResult t = Archiver({"T", Str(work_ / "bad.qzm")});
    EXPECT_EQ(t.status, 1) << t.output;
    EXPECT_EQ(Snapshot(work_), before);

    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "bad.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 1);
    EXPECT_NE(got.output.find("doesn't match checksum"), std::string::npos) << got.output;
    EXPECT_NE(got.output.find("Not kept, as their data could not be verified: in/a.txt, in/b.bin."), std::string::npos)
        << got.output;
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"in/", "<dir>"}}));
}

// ---------------------------------------------------------------- key derivation

// A sealed archive whose header asks for the given Argon2id cost; its tag
// is random, so no passphrase opens it.
void WriteSealedHeader(const fs::path& path, std::uint32_t memoryKiB, std::uint32_t passes, std::uint32_t lanes) {
    std::string h = "ARKVLENC";
    h += '\1';
    h += '\1'; // AES-256
    h += '\2';
    h += '\1';
    for (std::uint32_t v : {memoryKiB, passes, lanes, 1u << 20})
        for (int i = 0; i < 4; ++i)
            h += static_cast<char>(v >> (8 * i));
    h += RandomBytes(64 + 1000, 31);
    WriteFile(path, h);
}

TEST_F(StandinTest, CostlyKeyDerivationSettingsAreRefusedByValue) {
    struct Case {
        std::uint32_t memory, passes, lanes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {1u << 20, 64, 16, "1048576 KiB of memory and 64 passes; refused"},
        {1u << 20, 2, 1, "1048576 KiB of memory and 2 passes; refused"},
        {2u << 20, 1, 1, "2097152 KiB of memory and 1 passes; refused"},
        {8, 1, 16, "8 KiB of memory in 16 lanes, which is not a valid setting"},
        {65536, 3, 17, "in 17 lanes, which is not a valid setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        WriteSealedHeader(work_ / "hostile.qzm", c.memory, c.passes, c.lanes);
        for (const char* verb : {"L", "T"}) {
            const ProcessResult r = Archiver({verb, Str(work_ / "hostile.qzm")}, kPassphrase + "\n");
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("Botan"), std::string::npos) << r.output;
            EXPECT_LT(r.peakKiB, 64 * 1024);
        }
    }
}

TEST_F(StandinTest, ASignalDuringKeyDerivationEndsTheProgramAtOnce) {
    // The most a header may ask for: a GiB, one pass; seconds of work.
    WriteSealedHeader(work_ / "slow.qzm", 1u << 20, 1, 1);
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        Process archiver(ArchiverLine({"X", Str(work_ / "slow.qzm"), "-t" + Str(work_ / "out")}),
                         ArchiverOptions(kPassphrase + "\n"));
        // The derivation has begun once its memory fills.
        WaitUntil(
            [&] {
                const long resident = archiver.ResidentKiB();
                return resident >= 128 * 1024 || resident < 0;
            },
            std::chrono::seconds(30));
        archiver.Signal(sig);
        EXPECT_TRUE(archiver.EndsWithin(std::chrono::milliseconds(500)));
        const ProcessResult r = archiver.Finish();
        EXPECT_EQ(r.signal, sig) << r.output;
        EXPECT_EQ(r.output.find("Wrong passphrase"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Interrupted"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(work_ / "out"));
    }
}

// ---------------------------------------------------------------- what is stored

TEST_F(StandinTest, AnUnreadableFolderOrFileIsNamedAndTheRestIsStored) {
    for (int d = 0; d < 5; ++d)
        for (int f = 0; f < 10; ++f)
            WriteFile(work_ / "in" / ("d" + std::to_string(d)) / ("f" + std::to_string(f) + ".txt"), "x\n");
    WriteFile(work_ / "in" / "d0" / "locked" / "hidden.txt", "h\n");
    WriteFile(work_ / "in" / "d3" / "secret.txt", "s\n");
    fs::permissions(work_ / "in" / "d0" / "locked", fs::perms::none);
    fs::permissions(work_ / "in" / "d3" / "secret.txt", fs::perms::none);
    fs::permissions(work_, fs::perms::all); // the ordinary user writes the archive here
    ProcessOptions o = ArchiverOptions();
    o.unprivileged = true;
    const ProcessResult made = Archiver({"C", "-R", Str(work_ / "arc"), Str(work_ / "in")}, o);
    fs::permissions(work_ / "in" / "d0" / "locked", fs::perms::owner_all);
    EXPECT_EQ(made.status, 1) << made.output;
    EXPECT_NE(made.output.find(Str(work_ / "in" / "d0" / "locked")), std::string::npos) << made.output;
    EXPECT_NE(made.output.find(Str(work_ / "in" / "d3" / "secret.txt")), std::string::npos) << made.output;
    const ProcessResult listed = Archiver({"L", Str(work_ / "arc.qzm")});
    EXPECT_NE(listed.output.find("total in 50 files and 7 folders"), std::string::npos) << listed.output;
}

TEST_F(StandinTest, DotAndDotDotAreStoredUnderTheFoldersName) {
    WriteFile(work_ / "top" / "one.txt", "1\n");
    WriteFile(work_ / "top" / "mid" / "two.txt", "2\n");
    struct Case {
        fs::path cwd;
        std::string source;
        Tree expected;
    };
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
        const ProcessResult made = Archiver({"C", "-R", Str(work_ / "arc"), c.source}, "", c.cwd);
        ASSERT_EQ(made.status, 0) << made.output;
        const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
        EXPECT_EQ(got.status, 0) << got.output;
        EXPECT_EQ(Snapshot(work_ / "out"), c.expected);
    }
}

TEST_F(StandinTest, ANameThatIsNotUtf8IsSkippedByNameAndTheRestStored) {
    WriteFile(work_ / "in" / "good.txt", "g\n");
    WriteFile(work_ / "in" / "bad\xff.txt", "b\n");
    WriteFile(work_ / "in" / "sub\xfe" / "inner.txt", "i\n");
    WriteFile(work_ / "lone\xff.txt", "l\n");
    const ProcessResult made =
        Archiver({"C", "-R", Str(work_ / "arc"), Str(work_ / "in"), Str(work_ / "lone\xff.txt")});
    EXPECT_EQ(made.status, 1) << made.output;
    for (const char* escaped : {"bad\\xFF.txt", "sub\\xFE", "lone\\xFF.txt"})
        EXPECT_NE(made.output.find(escaped), std::string::npos) << escaped << "\n" << made.output;
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 0) << got.output;
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"in/", "<dir>"}, {"in/good.txt", Fingerprint("g\n")}}));
}

// Names Linux accepts: as long as a name may be, and with ':' and '\'.
TEST_F(StandinTest, LongNamesAndColonsAndBackslashesRoundTrip) {
    const std::string longName = std::string(241, 'n');
    WriteFile(work_ / "in" / longName, "long\n");
    WriteFile(work_ / "in" / "12:30 notes.txt", "notes\n");
    WriteFile(work_ / "in" / "back\\slash", "slash\n");
    WriteFile(work_ / "in" / "C:" / "x:y", "drive\n");
    const std::string archive = std::string(241, 'a'); // 245 bytes with ".qzm"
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
        EXPECT_EQ(Snapshot(work_ / "out" / "in"), Snapshot(work_ / "in"));
        EXPECT_FALSE(HasPartFiles(work_));
    }
}

TEST_F(StandinTest, ExtractedPermissionsFollowTheUmask) {
    WriteCrafted(work_ / "modes.qzm", {{"rw.txt", Crafted::File, "a", 0666},
                                       {"all.txt", Crafted::File, "b", 06777},
                                       {"ro.txt", Crafted::File, "c", 0444}});
    struct Case {
        int umask;
        std::map<std::string, unsigned> modes;
    };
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

TEST_F(StandinTest, ExistingVolumesOfTheNameAreNotReplacedWithoutAConsole) {
    WriteFile(work_ / "in" / "a.txt", "new\n");
    const std::vector<std::vector<std::string>> leftovers = {{"n.qzm.002"}, {"n.qzm.003", "n.qzm.002"}, {"n.qzm.0010"}};
    for (const auto& files : leftovers) {
        SCOPED_TRACE(files.front());
        for (const auto& f : files)
            WriteFile(work_ / f, "old " + f);
        const ProcessResult r = Archiver({"C", Str(work_ / "n"), Str(work_ / "in")});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("Files of the archive " + Str(work_ / "n.qzm") + " already exist"), std::string::npos)
            << r.output;
        for (const auto& f : files)
            EXPECT_EQ(ReadFile(work_ / f), "old " + f);
        EXPECT_FALSE(fs::exists(work_ / "n.qzm"));
        EXPECT_FALSE(HasPartFiles(work_));
        for (const auto& f : files)
            fs::remove(work_ / f);
    }
}

// ---------------------------------------------------------------- odd volumes

TEST_F(StandinTest, AFifoNamedLikeTheNextVolumeIsNotOpened) {
    WriteFile(work_ / "in" / "a.txt", "a\n");
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    ASSERT_EQ(mkfifo((work_ / "arc.qzm.002").c_str(), 0600), 0);
    Process listing(ArchiverLine({"L", Str(work_ / "arc.qzm")}), ArchiverOptions());
    // Bounded: a program blocked on the FIFO is ended and the test fails.
    const bool ended = listing.EndsWithin(std::chrono::seconds(20));
    if (!ended)
        listing.Signal(SIGKILL);
    const ProcessResult r = listing.Finish();
    EXPECT_TRUE(ended) << "the listing still waits on the FIFO";
    EXPECT_NE(r.output.find("total in 1 files"), std::string::npos) << r.output;
}

TEST_F(StandinTest, AStaleExtraVolumeIsNamedAsSuch) {
    WriteFile(work_ / "in" / "r.bin", RandomBytes(100000, 41));
    for (const auto& switches : {std::vector<std::string>{}, std::vector<std::string>{"-CB"}}) {
        SCOPED_TRACE(switches.size());
        for (const char* v : {"vol.qzm", "vol.qzm.002", "vol.qzm.003"})
            fs::remove(work_ / v);
        std::vector<std::string> create{"C"};
        create.insert(create.end(), switches.begin(), switches.end());
        create.insert(create.end(), {"-U64", Str(work_ / "vol"), Str(work_ / "in")});
        ASSERT_EQ(Archiver(create, kPassphrase + "\n").status, 0);
        ASSERT_TRUE(fs::exists(work_ / "vol.qzm.002"));
        ASSERT_FALSE(fs::exists(work_ / "vol.qzm.003"));
        WriteFile(work_ / "vol.qzm.003", RandomBytes(5000, 42));
        const ProcessResult r = Archiver({"T", Str(work_ / "vol.qzm")}, kPassphrase + "\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("The archive ends in vol.qzm.002; vol.qzm.003 follows it but does not belong to it"),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("truncated"), std::string::npos) << r.output;
    }
}

TEST_F(StandinTest, AFailedRenameOfOneVolumeKeepsNoneUnderTheFinalNames) {
    WriteFile(work_ / "in" / "r.bin", RandomBytes(200000, 43));
    fs::create_directories(work_ / "vol.qzm.003" / "blocker"); // a folder cannot be replaced by a file
    Terminal t({"C", "-U64", Str(work_ / "vol"), Str(work_ / "in")});
    ASSERT_TRUE(t.Expect("Replace it? [y/n] ")) << t.Output();
    t.Send("y");
    EXPECT_EQ(t.Finish(), 1) << t.Output();
    EXPECT_NE(t.Output().find("Cannot rename the finished archive to " + Str(work_ / "vol.qzm.003")), std::string::npos)
        << t.Output();
    EXPECT_FALSE(fs::exists(work_ / "vol.qzm"));
    EXPECT_FALSE(fs::exists(work_ / "vol.qzm.002"));
    EXPECT_FALSE(HasPartFiles(work_));
}

TEST_F(StandinTest, FarFutureTimesAreStoredAndClampedOnExtraction) {
    // 2300-01-01 12:00 UTC: past what a time in nanoseconds since 1970 holds.
    WriteFile(work_ / "in" / "far.txt", "f");
    const timespec times[2] = {{10413835200, 0}, {10413835200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (work_ / "in" / "far.txt").c_str(), times, 0), 0);
    ASSERT_EQ(Archiver({"C", Str(work_ / "made"), Str(work_ / "in")}).status, 0);
    const ProcessResult listed = Archiver({"L", Str(work_ / "made.qzm")});
    EXPECT_NE(listed.output.find("  2300-01-0"), std::string::npos) << listed.output;

    WriteCrafted(work_ / "time.qzm", {{"far.txt", Crafted::File, "f", 0644, 1000000000000000LL}});
    const ProcessResult got = Archiver({"X", Str(work_ / "time.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 0) << got.output;
    const auto when = std::chrono::file_clock::to_sys(fs::last_write_time(work_ / "out" / "far.txt"));
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    EXPECT_EQ(t, std::time_t{1} << 33);
}

TEST_F(StandinTest, AnEditedCipherByteIsNotShownAsTheCipher) {
    WriteFile(work_ / "in" / "a.txt", "a\n");
    ASSERT_EQ(Archiver({"C", "-CA", Str(work_ / "arc"), Str(work_ / "in")}, kPassphrase + "\n").status, 0);
    std::string bytes = ReadFile(work_ / "arc.qzm");
    bytes[9] = 6; // Twofish
    WriteFile(work_ / "arc.qzm", bytes);
    const ProcessResult r = Archiver({"L", Str(work_ / "arc.qzm")}, kPassphrase + "\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.output.find("Twofish"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Wrong passphrase, or the archive header is damaged"), std::string::npos) << r.output;
}

// ---------------------------------------------------------------- bad command lines

// The archiver names what it was given as the front end names it in its
// messages: the same escapes, upper case, for the same bytes.
TEST_F(StandinTest, NamesAreEscapedAsTheFrontEndEscapesThem) {
    for (const std::string word : {"Q\xFF", "Q\x01x", "Q\x7F", "Q\xC2\x85", "Q\xC3\xBC", "Q\xE2\x82"}) {
        const ProcessResult r = Archiver({word});
        EXPECT_EQ(r.status, 2);
        const std::string named = "Unknown command " + arkvel::PrintableName(word) + ":";
        EXPECT_NE(r.output.find(named), std::string::npos) << named << "\n" << r.output;
    }
}

struct BadLine {
    std::vector<std::string> args; // {w}: the work folder, {s}: a source folder
    int status;
    std::string message;
};

TEST_F(StandinTest, BadCommandLinesAreNamedAndWriteNothing) {
    WriteFile(work_ / "src" / "a.txt", "a\n");
    WriteFile(work_ / "notarc.qzm", "just text\n");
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
        SCOPED_TRACE(::testing::PrintToString(args));
        const ProcessResult r = Archiver(args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(fill(c.message)), std::string::npos) << r.output;
        if (!args.empty()) {
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        }
        EXPECT_EQ(Snapshot(work_), before);
    }
}

} // namespace
