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
#include <sys/wait.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using arkvel::testing::Input;
using arkvel::testing::PollUntil;
using arkvel::testing::Process;
using arkvel::testing::ProcessOptions;
using arkvel::testing::ProcessResult;
using arkvel::testing::PtyProcess;
using arkvel::testing::ReadFile;
using arkvel::testing::RunProcess;
using arkvel::testing::ScopedEnv;
using arkvel::testing::TempFolder;
using arkvel::testing::WaitForExit;
using arkvel::testing::WriteFile;

// Copies the char8_t bytes of the generic form into a std::string byte for byte, so names compare
// and print as the archiver's messages show them, with '/' between steps whatever the native form.
std::string Str(const fs::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

// The same n and seed give the same bytes in every run, since mt19937 is fully specified by the
// standard; each byte keeps the low 8 bits of one draw, and n = 0 gives an empty string.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng());
    return s;
}

// The archiver's command line.
std::vector<std::string> ArchiverLine(const std::vector<std::string>& args) {
    // ARCHIVER_PATH becomes argv[0] and the arguments follow unchanged, so an empty string stays
    // an argument of its own, as the empty archive name case needs.
    std::vector<std::string> line{ARCHIVER_PATH};
    line.insert(line.end(), args.begin(), args.end());
    return line;
}

// The archiver reads `input` on its standard input (a file, never a
// terminal), in the given current folder or else the test's.
ProcessOptions ArchiverOptions(const std::string& input = "", const fs::path& cwd = {}) {
    // Standard input comes from the text even when it is empty, so the archiver never sees a
    // terminal; an empty cwd is passed on as is, which per the declaration means the test's own
    // current folder.
    ProcessOptions o;
    o.folder = cwd;
    o.input = Input::Text;
    o.inputText = input;
    return o;
}

// Tests that need a umask or an unprivileged run build their own options and call this overload.
ProcessResult Archiver(const std::vector<std::string>& args, const ProcessOptions& o) {
    return RunProcess(ArchiverLine(args), o);
}

// The usual case: the given input and folder, wrapped by ArchiverOptions.
ProcessResult Archiver(const std::vector<std::string>& args, const std::string& input = "", const fs::path& cwd = {}) {
    return Archiver(args, ArchiverOptions(input, cwd));
}

// A folder's contents: relative name -> "<dir>" or size and content hash.
using Tree = std::map<std::string, std::string>;

// Size, a colon and the std::hash of the content, so "alpha\n" gives "6:" and a hash; fingerprints
// are only compared within one run, so the hash need not be stable between builds.
std::string Fingerprint(const std::string& content) {
    return std::to_string(content.size()) + ":" + std::to_string(std::hash<std::string>{}(content));
}

// A missing root gives an empty Tree, so a folder that must not exist compares equal to Tree{};
// folders get a trailing '/', so a folder "sub" and a file "sub" differ, and the map's order makes
// equality independent of the order the walk meets entries.
Tree Snapshot(const fs::path& root) {
    Tree t;
    if (!fs::exists(root))
        return t;
    // Without options the walk does not descend through a link to a folder, so a link inside the
    // tree is recorded once and what it points to is not walked.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = Str(it->path().lexically_relative(root));
        // Checked before is_directory, which follows the link: a link to a folder would otherwise
        // be taken for a folder.
        if (it->is_symlink())
            t[rel] = "<link>";
        else if (it->is_directory())
            t[rel + "/"] = "<dir>";
        else
            t[rel] = Fingerprint(ReadFile(it->path()));
    }
    return t;
}

// Everything after the last '/', or the whole name when there is none: "sub/deeper/d.txt" gives
// "d.txt".
std::string Base(const std::string& rel) {
    const auto slash = rel.rfind('/');
    return slash == std::string::npos ? rel : rel.substr(slash + 1);
}

// rfind(prefix, 0) == 0 asks whether the last name step starts with ".qzm-"; the walk goes through
// Snapshot, so a missing root answers false.
bool HasPartFiles(const fs::path& root) {
    for (const auto& [name, kind] : Snapshot(root))
        if (Base(name).rfind(".qzm-", 0) == 0)
            return true;
    return false;
}

// One entry as WriteCrafted stores it: data becomes content only for File and the link target for
// Symlink and Hardlink; mode and mtime go into the header unchanged, mtime in seconds since 1970.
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
    // Entries are written in vector order, so a test decides which entry the archiver meets first
    // and can put good files before and after a hostile one.
    archive* a = archive_write_new();
    archive_write_add_filter_zstd(a);
    archive_write_set_format_pax_restricted(a);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const auto& e : entries) {
        archive_entry* entry = archive_entry_new();
        // The name is stored verbatim, with no normalization, so "../x", absolute paths, "./" or
        // "." reach the archive exactly as given.
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, e.mode);
        archive_entry_set_mtime(entry, static_cast<time_t>(e.mtime), 0);
        switch (e.kind) {
            case Crafted::File:
                archive_entry_set_filetype(entry, AE_IFREG);
                // Only a regular file gets a size; the other kinds keep size zero, so no data
                // follows their headers.
                archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
                break;
            case Crafted::Folder:
                archive_entry_set_filetype(entry, AE_IFDIR);
                break;
            case Crafted::Symlink:
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, e.data.c_str());
                break;
            // A hard link is a regular-file entry naming an earlier entry as its target, with no
            // size and so no data of its own.
            case Crafted::Hardlink:
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_hardlink(entry, e.data.c_str());
                break;
        }
        ASSERT_EQ(archive_write_header(a, entry), ARCHIVE_OK);
        // Data must follow the header it belongs to, and only files carry any.
        if (e.kind == Crafted::File)
            archive_write_data(a, e.data.data(), e.data.size());
        archive_entry_free(entry);
    }
    // Closing flushes the zstd filter and ends the tar stream; only then is the handle freed.
    archive_write_close(a);
    archive_write_free(a);
}

// Piped to the archiver with a trailing "\n" whenever a sealed archive is made or read; several
// tests check that this text never shows in the archiver's output.
const std::string kPassphrase = "correct horse battery";

// Each test gets a fresh folder of its own in work_, while the source tree of Src is made once and
// shared by the whole suite through shared_.
class ArchiverTest : public ::testing::Test {
protected:
    // Runs after the suite's last test, so the shared tree outlives every test that uses it.
    static void TearDownTestSuite() { shared_.reset(); }

    // Parameterized tests have '/' in their names, e.g. suite "CiphersAndLevels/RoundTrip" with
    // test "ExtractsWhatWasStoredAndListsTheSettings/Aes"; each '/' becomes '-' so the folder name
    // stays one path step.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        folder_ = std::make_unique<TempFolder>("archiver-" + name);
        work_ = folder_->path();
    }

    // The folder is dropped here rather than when the fixture is destroyed, so it is gone before
    // the next test's SetUp.
    void TearDown() override { folder_.reset(); }

    // The tree every round trip stores: unicode names, an empty file, an
    // empty folder, nested folders and a 20 MB file. Made on first use.
    static fs::path Src() {
        // Later calls return the same path, so every test after the first reuses the tree without
        // writing 20 MiB again.
        if (shared_)
            return shared_->path() / "src";
        shared_ = std::make_unique<TempFolder>("archiver-src");
        const fs::path src = shared_->path() / "src";
        WriteFile(src / "a.txt", "alpha\n");
        WriteFile(src / "empty.txt", "");
        WriteFile(src / "naïve ü 日本.txt", "unicode\n");
        WriteFile(src / "sub" / "other.txt", "other\n");
        WriteFile(src / "sub" / "deeper" / "d.txt", "deep\n");
        // Counting src itself the tree holds 6 files and 4 folders (src, sub, sub/deeper,
        // emptydir); without recursion only the 4 top files and src remain, the totals the round
        // trip's listing must show.
        fs::create_directories(src / "emptydir");
        // Random blocks between runs of text: compressible, but not trivially.
        std::string big = RandomBytes(20u << 20, 7);
        const std::string text = "a line of text that repeats through the big file\n";
        // 20u << 20 is 20971520 bytes, 1280 blocks of 16384; the first 8192 bytes of each block
        // become the 49-character text repeated, the other half stays random. The bound at + 8192
        // <= size keeps every write inside the string.
        for (std::size_t at = 0; at + 8192 <= big.size(); at += 16384)
            for (std::size_t i = 0; i < 8192; ++i)
                big[at + i] = text[i % text.size()];
        WriteFile(src / "big.bin", big);
        return src;
    }

    // What extracting the stored `src` folder should give.
    static Tree Expected(bool keepPaths, bool recurse) {
        // With keepPaths every entry lands under "src/", src itself included; without it only
        // files are made, each under its last name step, so "sub/deeper/d.txt" becomes "d.txt".
        Tree expected;
        if (keepPaths)
            expected["src/"] = "<dir>";
        for (const auto& [rel, kind] : Snapshot(Src())) {
            // Nested means a '/' before the last character: "sub/" is a top folder, not nested,
            // while "sub/other.txt" and "sub/deeper/" are nested; without recursion "sub/" is
            // dropped anyway, as a folder.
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

// The single definition of the shared holder; it stays empty until Src is first called.
std::unique_ptr<TempFolder> ArchiverTest::shared_;

// ---------------------------------------------------------------- round trips

struct RoundTripCase {
    // cipherTitle and levelText are the words the listing must show; a cipherTitle of "none" also
    // means no passphrase is piped.
    const char* label;
    std::vector<std::string> switches;
    bool recurse;
    bool keepPaths;
    const char* cipherTitle;
    const char* levelText;
};

// Lets gtest name a case by its label instead of dumping the struct's bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.label; }

class RoundTrip : public ArchiverTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, ExtractsWhatWasStoredAndListsTheSettings) {
    const RoundTripCase& c = GetParam();
    // Only sealed archives read a passphrase; plain ones get empty input.
    const bool encrypted = std::string(c.cipherTitle) != "none";
    const std::string input = encrypted ? kPassphrase + "\n" : "";

    std::vector<std::string> create{"C"};
    create.insert(create.end(), c.switches.begin(), c.switches.end());
    if (c.recurse)
        create.push_back("-R");
    // The archive is named without its extension, so the next assertion checks that ".qzm" was
    // added.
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
    // With -R the whole Src tree, 6 files and 4 folders; without it the 4 top files and src
    // itself.
    EXPECT_NE(listed.output.find(c.recurse ? "total in 6 files and 4 folders" : "total in 4 files and 1 folders"),
              std::string::npos)
        << listed.output;

    std::vector<std::string> extract{"X"};
    if (c.keepPaths)
        extract.push_back("-pn");
    extract.push_back(Str(work_ / "photos.qzm"));
    // The -t switch carries its folder in the same argument, with no space between.
    extract.push_back("-t" + Str(work_ / "restore"));
    const ProcessResult got = Archiver(extract, input);
    ASSERT_EQ(got.status, 0) << got.output;
    // Compared with the tree derived from Src, so both the extraction mode and the recursion of
    // the create command show in the result.
    EXPECT_EQ(Snapshot(work_ / "restore"), Expected(c.keepPaths, c.recurse));
}

// The switches as the front end's options dialog appends them, so the
// front end's cipher and level tables are checked against the archiver's.
std::string Switch(const std::string& appended) { return appended.substr(1); }

using arkvel::Cipher;
using arkvel::CipherSwitch;
using arkvel::Compression;
using arkvel::CompressionSwitch;

// Switches come from the front end's tables through Switch and the titles from the archiver's
// listing, so a mismatch between the two layers fails here; the case without switches checks that
// the default is shown as normal (-M2).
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

TEST_F(ArchiverTest, FileSourcesAreStoredByNameAndExtractIntoTheCurrentFolder) {
    // Two single files are given as sources; each is stored under its own name without its
    // folders, so even -pn extraction gives two files side by side.
    const ProcessResult made =
        Archiver({"C", Str(work_ / "picked"), Str(Src() / "a.txt"), Str(Src() / "sub" / "other.txt")});
    ASSERT_EQ(made.status, 0) << made.output;
    fs::create_directories(work_ / "here");
    // No -t switch: the extraction goes into the process's current folder, set through cwd.
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "picked.qzm")}, "", work_ / "here");
    ASSERT_EQ(got.status, 0) << got.output;
    const Tree tree = Snapshot(work_ / "here");
    EXPECT_EQ(tree, (Tree{{"a.txt", Fingerprint("alpha\n")}, {"other.txt", Fingerprint("other\n")}}));
}

TEST_F(ArchiverTest, TheArchiveExtensionIsAddedOnlyWhenMissing) {
    WriteFile(work_ / "in" / "f.txt", "x");
    // The extension is added only when missing, compared without regard to case: "upper.QZM"
    // stays, while "other.tar" becomes "other.tar.qzm".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain.qzm"}, {"typed.qzm", "typed.qzm"}, {"upper.QZM", "upper.QZM"}, {"other.tar", "other.tar.qzm"}};
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        const ProcessResult r = Archiver({"C", Str(work_ / typed), Str(work_ / "in")});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(fs::is_regular_file(work_ / written));
    }
    // "typed.qzm" must not have gained a second extension.
    EXPECT_FALSE(fs::exists(work_ / "typed.qzm.qzm"));
}

TEST_F(ArchiverTest, UnencryptedArchivesOpenWithOtherTools) {
    const ProcessResult made = Archiver({"C", "-R", Str(work_ / "photos"), Str(Src())});
    ASSERT_EQ(made.status, 0) << made.output;
    // Both tools must be installed; the shell runs them with the paths in single quotes.
    const std::vector<std::string> tools = {"bsdtar -xf", "tar --zstd -xf"};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        SCOPED_TRACE(tools[i]);
        const fs::path dest = work_ / ("tool" + std::to_string(i));
        fs::create_directories(dest);
        const std::string cmd = tools[i] + " '" + Str(work_ / "photos.qzm") + "' -C '" + Str(dest) + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // Other tools keep the stored paths, so they give the -pn, recursive tree.
        EXPECT_EQ(Snapshot(dest), Expected(true, true));
    }
}

TEST_F(ArchiverTest, RepeatedSwitchesUseTheLastAndSaySo) {
    WriteFile(work_ / "in" / "r.bin", RandomBytes(20000, 3));
    // Each later switch replaces the earlier one; 20000 random bytes need several 5 KiB volumes
    // but fit one of 900 KiB, so the absence of .002 shows which -U was used.
    const ProcessResult made = Archiver(
        {"C", "-CB", "-M1", "-U5", "-CT", "-M3", "-U900", Str(work_ / "arc"), Str(work_ / "in")}, kPassphrase + "\n");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("-CT is used; the earlier -CB is ignored"), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("-M3 is used; the earlier -M1 is ignored"), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("-U900 is used; the earlier -U5 is ignored"), std::string::npos) << made.output;
    EXPECT_FALSE(fs::exists(work_ / "arc.qzm.002"));
    const ProcessResult listed = Archiver({"L", Str(work_ / "arc.qzm")}, kPassphrase + "\n");
    // The listing reports the cipher and level of the last switches.
    EXPECT_NE(listed.output.find("Cipher: Twofish; compression: strongest (-M3)."), std::string::npos) << listed.output;
}

TEST_F(ArchiverTest, MemoryStaysBoundedWhateverTheFileSize) {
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
    // Limits in KiB: 32 MiB for one plain thread is half the 64 MiB file, so holding the file
    // whole would fail; more threads and sealing each add room, as the comment above counts.
    const std::vector<Case> cases = {{"1", {"-M1"}, 32 * 1024},
                                     {"4", {"-M1"}, 60 * 1024},
                                     {"1", {"-CA", "-M2"}, 100 * 1024},
                                     {"4", {"-CA", "-M2"}, 130 * 1024}};
    for (const auto& [threads, switches, limitKiB] : cases) {
        SCOPED_TRACE(switches.front() + " on " + threads + " threads");
        // Set for this pass only; the archivers started within it see the thread count.
        const ScopedEnv env("QZM_THREADS", threads);
        // The previous pass's archive and output are removed, so creation meets no existing
        // archive and extraction no existing files.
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
        // 64u << 20 is 67108864 bytes, the size written above.
        EXPECT_EQ(fs::file_size(work_ / "out" / "large.bin"), 64u << 20);
    }
}

TEST_F(ArchiverTest, TheArchiveDoesNotDependOnTheThreadCount) {
    // Small files sharing frames, a large file cut into several, volumes.
    for (int i = 0; i < 300; ++i)
        WriteFile(work_ / "in" / "many" / ("f" + std::to_string(i) + ".txt"), RandomBytes(30000, i) + "text\n");
    // The second set also splits into 3000 KiB volumes; 300 files of 30005 random bytes (9001500
    // in all) plus Src's tree give at least three of them, as checked below.
    for (const auto& switches : {std::vector<std::string>{"-M1"}, std::vector<std::string>{"-M2", "-U3000"}}) {
        SCOPED_TRACE(switches.back());
        std::map<std::string, std::vector<std::string>> made; // threads -> volumes' bytes
        for (const char* threads : {"1", "4", "3"}) {
            const ScopedEnv env("QZM_THREADS", threads);
            // Each thread count writes into its own folder with the same archive name, so volume
            // names match and only their bytes could differ.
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
        // switches.size() == 2 picks the split case, which must give at least 3 volumes; the other
        // at least 1.
        EXPECT_GE(made["1"].size(), switches.size() == 2 ? 3u : 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of archive bytes,
        // as EXPECT_EQ would.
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

class Volumes : public ArchiverTest, public ::testing::WithParamInterface<VolumeCase> {
protected:
    // Splits a mostly incompressible tree into 64 KiB volumes.
    std::vector<fs::path> MakeVolumes() {
        // 400000 random bytes hardly compress, so 64 KiB volumes (65536 bytes) give at least
        // ceil(400000 / 65536) = 7 of them, the count both tests assert.
        WriteFile(work_ / "in" / "a.txt", "first\n");
        WriteFile(work_ / "in" / "r.bin", RandomBytes(400000, 11));
        std::vector<std::string> args{"C"};
        args.insert(args.end(), GetParam().switches.begin(), GetParam().switches.end());
        args.insert(args.end(), {"-U64", Str(work_ / "vol"), Str(work_ / "in")});
        const ProcessResult made = Archiver(args, kPassphrase + "\n");
        EXPECT_EQ(made.status, 0) << made.output;
        std::vector<fs::path> volumes{work_ / "vol.qzm"};
        // Volumes after the first are named with three digits below 100: i = 9 gives ".009", i =
        // 10 gives ".010"; the search stops at the first number without a file.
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
    // Listing and testing must not create the destination; only extraction does.
    EXPECT_FALSE(fs::exists(work_ / "out"));
    const ProcessResult got = Archiver({"X", "-pn", Str(volumes[0]), "-t" + Str(work_ / "out")}, kPassphrase + "\n");
    ASSERT_EQ(got.status, 0) << got.output;
    // -pn keeps the "in" folder, so out/in must equal the source folder.
    EXPECT_EQ(Snapshot(work_ / "out" / "in"), Snapshot(work_ / "in"));
}

TEST_P(Volumes, AMissingVolumeIsNamedAndLeavesNoPartialFile) {
    const auto volumes = MakeVolumes();
    ASSERT_GE(volumes.size(), 7u);
    // Index 2 is vol.qzm.003, a volume in the middle; the last index is the final volume. Each is
    // moved aside and put back, so the next pass finds every volume again.
    for (const std::size_t gone : {std::size_t{2}, volumes.size() - 1}) {
        SCOPED_TRACE(gone);
        const fs::path aside = work_ / "aside";
        fs::rename(volumes[gone], aside);
        const fs::path out = work_ / ("out" + std::to_string(gone));
        const ProcessResult got = Archiver({"X", "-pn", Str(volumes[0]), "-t" + Str(out)}, kPassphrase + "\n");
        EXPECT_NE(got.status, 0);
        // The message names the missing volume by its file name alone, e.g. "vol.qzm.003 is
        // missing".
        EXPECT_NE(got.output.find(Str(volumes[gone].filename()) + " is missing"), std::string::npos) << got.output;
        // The large file spans the missing volume, so nothing of it may be left.
        EXPECT_FALSE(fs::exists(out / "in" / "r.bin"));
        EXPECT_FALSE(HasPartFiles(out));
        fs::rename(aside, volumes[gone]);
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndSealed, Volumes,
                         ::testing::Values(VolumeCase{"Plain", {}}, VolumeCase{"Blowfish", {"-CB"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- damage

TEST_F(ArchiverTest, AWrongPassphraseIsReportedBeforeAnythingIsWritten) {
    WriteFile(work_ / "in" / "a.txt", "secret\n");
    // -CS makes a sealed archive with the right passphrase; the loop then tries a wrong one.
    ASSERT_EQ(Archiver({"C", "-CS", Str(work_ / "arc"), Str(work_ / "in")}, kPassphrase + "\n").status, 0);
    for (const char* verb : {"X", "L", "T"}) {
        SCOPED_TRACE(verb);
        std::vector<std::string> args{verb, Str(work_ / "arc.qzm")};
        if (std::string(verb) == "X")
            args.push_back("-t" + Str(work_ / "out"));
        const ProcessResult r = Archiver(args, "not the passphrase\n");
        // Status 3 is what a wrong passphrase gives, apart from 1 for damage and 2 for bad command
        // lines.
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.output.find("Wrong passphrase"), std::string::npos) << r.output;
        // The plaintext must not leak into any message.
        EXPECT_EQ(r.output.find("secret"), std::string::npos);
    }
    // No verb created the destination, not even extraction.
    EXPECT_FALSE(fs::exists(work_ / "out"));
}

struct DamageCase {
    const char* label;
    std::vector<std::string> switches;
    // damage edits the archive's bytes in place before they are written back; message is the part
    // of the report each damage must give, in extraction and test alike.
    std::function<void(std::string&)> damage;
    const char* message;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class Damage : public ArchiverTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, IsReportedAndTheDamagedFileIsRemoved) {
    const DamageCase& c = GetParam();
    WriteFile(work_ / "in" / "a.txt", "first\n");
    // 3 MiB of random data (3145728 bytes) keeps the archive longer than any damage function
    // needs: the longest assumption is 1048700 bytes.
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
    // Damage gives status 1.
    EXPECT_EQ(got.status, 1);
    EXPECT_NE(got.output.find(c.message), std::string::npos) << got.output;
    // Whatever was being written when the damage showed must be removed, not left under a
    // temporary name.
    EXPECT_FALSE(HasPartFiles(work_ / "out"));
    EXPECT_FALSE(fs::exists(work_ / "out" / "in" / "r.bin"));
    const ProcessResult tested = Archiver({"T", Str(work_ / "arc.qzm")}, kPassphrase + "\n");
    EXPECT_EQ(tested.status, 1) << tested.output;
    EXPECT_NE(tested.output.find(c.message), std::string::npos) << tested.output;
}

// Drops the last 1000 bytes; the archive must be longer than that.
void Truncate(std::string& b) { b.resize(b.size() - 1000); }
// XOR with 0x04 flips one bit of the middle byte, e.g. byte 1572864 of a 3145728-byte archive.
void FlipMiddle(std::string& b) { b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x04); }
// Keeps the first 92 + 1048576 + 32 = 1048700 bytes; the archive must be longer.
void CutAtChunk(std::string& b) { b.resize(92 + (1u << 20) + 32); }

// Plain archives report a flipped bit as "damaged" and sealed ones as "failed verification"; a cut
// archive reads as "may be truncated" either way.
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
    WriteFile(work_ / "in" / "large.bin", RandomBytes(10u << 20, 70));
    // Fingerprints of the sources, so each kept file can be compared with the file it came from.
    const Tree source = Snapshot(work_ / "in");
    // An empty string makes a plain archive, "-CA" a sealed one; the same source folder is stored
    // both ways.
    for (const std::string sealing : {"", "-CA"}) {
        std::vector<std::string> create{"C"};
        if (!sealing.empty())
            create.push_back(sealing);
        create.insert(create.end(), {Str(work_ / "arc"), Str(work_ / "in")});
        ASSERT_EQ(Archiver(create, kPassphrase + "\n").status, 0);
        const std::string bytes = ReadFile(work_ / "arc.qzm");
        for (int tenth = 1; tenth <= 9; ++tenth) {
            SCOPED_TRACE(sealing + " at tenth " + std::to_string(tenth));
            std::string damaged = bytes;
            // For a 100-byte archive tenth 3 flips byte 30; over tenths 1 to 9 the flip lands in
            // different frames or chunks.
            const std::size_t at = damaged.size() * static_cast<std::size_t>(tenth) / 10;
            // XOR with 0x20 flips one bit.
            damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
            WriteFile(work_ / "bad.qzm", damaged);
            // Each pass extracts into its own folder, so files kept by an earlier pass cannot
            // count for this one.
            const fs::path out = work_ / ("out" + sealing + std::to_string(tenth));
            const ProcessResult got = Archiver({"X", Str(work_ / "bad.qzm"), "-t" + Str(out)}, kPassphrase + "\n");
            EXPECT_EQ(got.status, 1) << got.output;
            EXPECT_NE(got.output.find("damaged"), std::string::npos) << got.output;
            EXPECT_FALSE(HasPartFiles(out));
            const Tree kept = Snapshot(out);
            // At least one file is lost to the damage.
            EXPECT_LT(kept.size(), source.size());
            // source.at throws for a name the source does not have, which gtest reports as a
            // failure of the test.
            for (const auto& [name, print] : kept)
                EXPECT_EQ(print, source.at(name)) << name << " was kept but differs";
            // From the middle of the archive on, the files stored before the damage must survive.
            if (tenth >= 5) {
                EXPECT_FALSE(kept.empty()) << "the files before the damage were not kept";
            }
        }
        // The next pass creates "arc" again and must not meet the old archive.
        fs::remove(work_ / "arc.qzm");
    }
}

// Whether a temporary file lies in the folder or below, by name alone.
bool TemporaryFileIn(const fs::path& folder) {
    // The error_code forms end the walk with false when the folder does not exist yet or changes
    // while the archiver works, instead of throwing as the walk in Snapshot would.
    std::error_code ec;
    // Each entry's own name is checked, folders included.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (Str(it->path().filename()).rfind(".qzm-", 0) == 0)
            return true;
    return false;
}

TEST_F(ArchiverTest, AnInterruptionWhileThreadsWorkLeavesNoTemporaryFile) {
    // Four threads, so the signal comes while several of them are busy.
    const ScopedEnv env("QZM_THREADS", "4");
    WriteFile(work_ / "in" / "large.bin", RandomBytes(48u << 20, 80));
    // 1500 files of 4000 bytes and a 48 MiB file give enough work for the poll to see a temporary
    // file before the end.
    for (int i = 0; i < 1500; ++i)
        WriteFile(work_ / "in" / "many" / ("f" + std::to_string(i)), RandomBytes(4000, i));
    // Signals as soon as a temporary file shows, while the work goes on.
    const auto signalOnceWriting = [&](const std::vector<std::string>& args, const fs::path& where) {
        // Process starts the archiver and returns at once, so the poll runs while it works.
        Process p(ArchiverLine(args), ArchiverOptions());
        // A run that ended before any temporary file showed fails here.
        EXPECT_TRUE(PollUntil([&] { return TemporaryFileIn(where); }));
        // SIGINT, as Ctrl-C on a terminal sends.
        p.Signal(SIGINT);
        const ProcessResult r = p.Finish();
        // Status 1 with "Interrupted", not death by the signal: the archiver catches SIGINT and
        // removes its temporary file before ending.
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("Interrupted"), std::string::npos) << r.output;
        EXPECT_FALSE(TemporaryFileIn(where));
    };
    {
        SCOPED_TRACE("create");
        fs::create_directories(work_ / "cut");
        // The archive goes into its own folder, so the poll watches only where its temporary file
        // appears.
        signalOnceWriting({"C", "-M3", "-R", Str(work_ / "cut" / "arc"), Str(work_ / "in")}, work_ / "cut");
        EXPECT_FALSE(fs::exists(work_ / "cut" / "arc.qzm"));
    }
    {
        SCOPED_TRACE("extract");
        // Made without interruption, to be extracted next.
        ASSERT_EQ(Archiver({"C", "-M1", "-R", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
        fs::create_directories(work_ / "out");
        signalOnceWriting({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}, work_ / "out");
        // A whole -pn extraction gives 1503 entries: "in/", "in/large.bin", "in/many/" and the
        // 1500 files; fewer shows the work was cut short.
        EXPECT_LT(Snapshot(work_ / "out").size(), 1503u);
    }
}

// Files may grow to `bytes` at most for the programs started meanwhile;
// past it a write fails as on a full disk.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the hard one kept, so the destructor may raise it back.
    // SIG_IGN survives exec, so each child started meanwhile gets EFBIG from a write past the
    // limit instead of being ended by SIGXFSZ; the limit holds for this test process too.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN); // inherited: a failed write, not the end of the program
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and handler; the object must outlive every child that is meant to
    // be limited.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limit and handler as they were before the constructor, for the destructor to restore.
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST_F(ArchiverTest, AFullDiskWhileThreadsWorkIsReportedOnceAndLeavesNoTemporaryFile) {
    const ScopedEnv env("QZM_THREADS", "4");
    WriteFile(work_ / "in" / "small.txt", "small\n");
    // 24 MiB of random data cannot fit under the 6 MiB limit (6291456 bytes), so writing the
    // archive fails part way.
    WriteFile(work_ / "in" / "large.bin", RandomBytes(24u << 20, 81));
    for (const auto& switches : {std::vector<std::string>{"-M1"}, std::vector<std::string>{"-CT"}}) {
        SCOPED_TRACE(switches.front());
        // Made inside the loop body, so the limit is lifted at the end of each pass and the
        // creation after the loop runs without it.
        const FileSizeLimit limit(6u << 20);
        std::vector<std::string> create{"C"};
        create.insert(create.end(), switches.begin(), switches.end());
        create.insert(create.end(), {Str(work_ / "full" / "arc"), Str(work_ / "in")});
        fs::create_directories(work_ / "full");
        const ProcessResult r = Archiver(create, kPassphrase + "\n");
        EXPECT_EQ(r.status, 1) << r.output;
        const std::string error = "Writing the archive failed (is the disk full?).";
        EXPECT_NE(r.output.find(error), std::string::npos) << r.output;
        // find and rfind give the same position only when the message appears exactly once, though
        // four threads meet the failure.
        EXPECT_EQ(r.output.find(error), r.output.rfind(error)) << r.output;
        EXPECT_FALSE(fs::exists(work_ / "full" / "arc.qzm"));
        EXPECT_FALSE(HasPartFiles(work_ / "full"));
    }
    // Made before the limit below, so this archive is written whole.
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    const FileSizeLimit limit(6u << 20);
    const ProcessResult got = Archiver({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 1) << got.output;
    // "File too large" is the system's text for a write past the limit.
    const std::string error = "Cannot write " + Str(work_ / "out" / "large.bin") + ": File too large.";
    EXPECT_NE(got.output.find(error), std::string::npos) << got.output;
    EXPECT_EQ(got.output.find(error), got.output.rfind(error)) << got.output;
    // small.txt fits and is kept; large.bin is removed after its write failed.
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"small.txt", Fingerprint("small\n")}}));
}

// ---------------------------------------------------------------- hostile archives

TEST_F(ArchiverTest, EntriesLeadingOutOfTheDestinationAreRefusedByName) {
    // An absolute name inside the work folder, so a write at that path would show as
    // work_/abs.txt.
    const std::string absolute = Str(work_ / "abs.txt");
    // One good file, three names leading out, a drive-letter name, a link to the work folder, a
    // hard link, and a last file showing that extraction goes on after refusals.
    WriteCrafted(work_ / "bad.qzm", {{"good.txt", Crafted::File, "fine\n"},
                                     {"../evil.txt", Crafted::File, "x"},
                                     {"sub/../../evil2.txt", Crafted::File, "x"},
                                     {absolute, Crafted::File, "x"},
                                     {"C:\\evil3.txt", Crafted::File, "x"},
                                     {"link", Crafted::Symlink, Str(work_)},
                                     {"hard", Crafted::Hardlink, "good.txt"},
                                     {"after.txt", Crafted::File, "after\n"}});
    // Both with kept paths and flat, each into its own destination.
    for (const bool keepPaths : {true, false}) {
        SCOPED_TRACE(keepPaths);
        const fs::path dest = work_ / "dest" / (keepPaths ? "pn" : "flat");
        std::vector<std::string> args{"X"};
        if (keepPaths)
            args.push_back("-pn");
        args.insert(args.end(), {Str(work_ / "bad.qzm"), "-t" + Str(dest)});
        const ProcessResult got = Archiver(args);
        EXPECT_NE(got.status, 0);
        // Each refused entry is named in "Refused <name>:", with the name as stored.
        for (const std::string& name : {std::string("../evil.txt"), std::string("sub/../../evil2.txt"), absolute,
                                        std::string("link"), std::string("hard")})
            EXPECT_NE(got.output.find("Refused " + name + ":"), std::string::npos) << name << "\n" << got.output;
        // On POSIX a drive letter and '\\' are ordinary characters of a name.
        EXPECT_EQ(Snapshot(dest), (Tree{{"good.txt", Fingerprint("fine\n")},
                                        {"C:\\evil3.txt", Fingerprint("x")},
                                        {"after.txt", Fingerprint("after\n")}}));
    }
    // The absolute entry was not written at its own path.
    EXPECT_FALSE(fs::exists(work_ / "abs.txt"));
    EXPECT_FALSE(fs::exists(work_ / "dest" / "evil.txt"));
    // Listing shows such names as they are stored, and an archive made by
    // another tool has no level record.
    const ProcessResult listed = Archiver({"L", Str(work_ / "bad.qzm")});
    // Listing refuses nothing: it only shows names.
    EXPECT_EQ(listed.status, 0) << listed.output;
    // Two leading spaces and the newline match a listing line holding just that name.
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
    for (const bool keepPaths : {true, false}) {
        SCOPED_TRACE(keepPaths);
        const fs::path dest = work_ / (keepPaths ? "pn" : "flat");
        std::vector<std::string> args{"X"};
        if (keepPaths)
            args.push_back("-pn");
        args.insert(args.end(), {Str(work_ / "contents.qzm"), "-t" + Str(dest)});
        const ProcessResult got = Archiver(args);
        EXPECT_EQ(got.status, 0) << got.output;
        // No entry of a folder's contents is refused, not even "./" or ".".
        EXPECT_EQ(got.output.find("Refused"), std::string::npos) << got.output;
        // With -pn the "./" prefix is dropped and folders are made; flat extraction makes only the
        // two files.
        EXPECT_EQ(Snapshot(dest),
                  keepPaths
                      ? (Tree{{"a.txt", Fingerprint("a\n")}, {"sub/", "<dir>"}, {"sub/b.txt", Fingerprint("b\n")}})
                      : (Tree{{"a.txt", Fingerprint("a\n")}, {"b.txt", Fingerprint("b\n")}}));
    }
    // A file named "." would be the destination itself, so it has no name to take and is refused.
    WriteCrafted(work_ / "odd.qzm", {{".", Crafted::File, "x"}});
    const ProcessResult odd = Archiver({"X", "-pn", Str(work_ / "odd.qzm"), "-t" + Str(work_ / "odd")});
    EXPECT_NE(odd.status, 0);
    EXPECT_NE(odd.output.find("Refused .: it has no name."), std::string::npos) << odd.output;
}

TEST_F(ArchiverTest, ALinkAlreadyInTheDestinationIsNotFollowed) {
    fs::create_directories(work_ / "outside");
    fs::create_directories(work_ / "dest");
    // dest/out is a link to a folder outside the destination, present before extraction starts.
    fs::create_directory_symlink(work_ / "outside", work_ / "dest" / "out");
    // The entry's path runs through that link.
    WriteCrafted(work_ / "bad.qzm", {{"out/x.txt", Crafted::File, "x"}});
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "bad.qzm"), "-t" + Str(work_ / "dest")});
    EXPECT_NE(got.status, 0);
    EXPECT_NE(got.output.find("Refused out/x.txt"), std::string::npos) << got.output;
    // Nothing was written through the link.
    EXPECT_TRUE(fs::is_empty(work_ / "outside"));
}

// ---------------------------------------------------------------- existing files

TEST_F(ArchiverTest, AnExistingArchiveIsNotReplacedWithoutAConsole) {
    WriteFile(work_ / "in" / "a.txt", "new\n");
    WriteFile(work_ / "arc.qzm", "the old archive");
    // Standard input is a file here, so there is no console to ask.
    const ProcessResult r = Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("already exists"), std::string::npos) << r.output;
    // The old archive's bytes remain as they were.
    EXPECT_EQ(ReadFile(work_ / "arc.qzm"), "the old archive");
    // No temporary file is left in the work folder either.
    EXPECT_FALSE(HasPartFiles(work_));
}

TEST_F(ArchiverTest, ExistingFilesAreSkippedAndReportedWithoutAConsole) {
    WriteFile(work_ / "in" / "a.txt", "new a\n");
    WriteFile(work_ / "in" / "b.txt", "new b\n");
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    // Only a.txt exists beforehand; b.txt is new.
    WriteFile(work_ / "out" / "a.txt", "kept\n");
    // No -pn: entries land by last name, so in/a.txt meets out/a.txt.
    const ProcessResult r = Archiver({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    // A skipped file counts as not everything done: nonzero status.
    EXPECT_NE(r.status, 0);
    // The report names the entry as stored, "in/a.txt", not the file it would have replaced.
    EXPECT_NE(r.output.find("Skipped in/a.txt"), std::string::npos) << r.output;
    EXPECT_EQ(ReadFile(work_ / "out" / "a.txt"), "kept\n");
    EXPECT_EQ(ReadFile(work_ / "out" / "b.txt"), "new b\n");
}

// ---------------------------------------------------------------- on a terminal

TEST_F(ArchiverTest, OnATerminalThePassphraseIsAskedTwiceWithoutEcho) {
    WriteFile(work_ / "in" / "a.txt", "secret text\n");
    // -CC makes a sealed archive, so the archiver asks for a passphrase on the terminal.
    const std::vector<std::string> create{"C", "-CC", Str(work_ / "arc"), Str(work_ / "in")};
    {
        // PtyProcess gives the archiver a terminal; Expect waits for each prompt before a line is
        // sent.
        PtyProcess t(ArchiverLine(create));
        ASSERT_TRUE(t.Expect("Passphrase: ")) << t.Output();
        t.SendLine("first try");
        ASSERT_TRUE(t.Expect("Passphrase again: ")) << t.Output();
        t.SendLine("second try");
        // Two differing passphrases end with status 1 and no archive.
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
        // A terminal echoes what is typed unless echo is off, so the passphrase's absence from the
        // output shows it was read without echo.
        EXPECT_EQ(t.Output().find(kPassphrase), std::string::npos) << t.Output();
    }
    // Extraction asks once, with no second prompt.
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
    // "n" runs first, so the old archive and its second volume still exist when "y" is tried.
    for (const auto& [answer, replaced] : {std::pair{"n", false}, std::pair{"y", true}}) {
        SCOPED_TRACE(answer);
        PtyProcess t(ArchiverLine({"C", Str(work_ / "arc"), Str(work_ / "in")}));
        ASSERT_TRUE(t.Expect("Replace it? [y/n] ")) << t.Output();
        t.SendLine(answer);
        EXPECT_EQ(t.Finish(), replaced ? 0 : 1) << t.Output();
        EXPECT_EQ(ReadFile(work_ / "arc.qzm") != "the old archive", replaced);
        // The new archive fits one volume, so after "y" the old .002 is gone too, not left as a
        // stray volume.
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
    // These two begin like the archive's name or a volume's but are ordinary files that must be
    // stored.
    WriteFile(work_ / "in" / "arc.qzm.txt", "kept too\n");
    WriteFile(work_ / "in" / "arc.qzm.2x", "kept as well\n");
    WriteFile(work_ / "in" / "arc.qzm", "the old archive");
    WriteFile(work_ / "in" / "arc.qzm.002", "its second volume");
    // A relative link from in/alias to the old archive itself.
    fs::create_symlink("arc.qzm", work_ / "in" / "alias");
    // The archive in/arc is made inside its own source over the existing in/arc.qzm, so the
    // replace prompt comes first.
    PtyProcess t(ArchiverLine({"C", Str(work_ / "in" / "arc"), Str(work_ / "in")}));
    ASSERT_TRUE(t.Expect("Replace it? [y/n] ")) << t.Output();
    t.SendLine("y");
    EXPECT_EQ(t.Finish(), 0) << t.Output();
    const ProcessResult listed = Archiver({"L", Str(work_ / "in" / "arc.qzm")});
    ASSERT_EQ(listed.status, 0) << listed.output;
    // 3 files and 1 folder: a.txt, arc.qzm.txt, arc.qzm.2x and the folder "in".
    EXPECT_NE(listed.output.find("total in 3 files and 1 folders"), std::string::npos) << listed.output;
    for (const char* kept : {"in/a.txt", "in/arc.qzm.txt", "in/arc.qzm.2x"})
        EXPECT_NE(listed.output.find(kept), std::string::npos) << kept << "\n" << listed.output;
    // "  in/arc.qzm\n" ends with its newline, so the kept "in/arc.qzm.txt" does not match it.
    for (const char* left : {"  in/arc.qzm\n", "  in/arc.qzm.002", "  in/alias"})
        EXPECT_EQ(listed.output.find(left), std::string::npos) << left << "\n" << listed.output;
}

struct OverwriteCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> dialogue; // file asked about, answer
    std::string expected;                                      // per file a..d: N new, O old
    // The exit status once the dialogue ends.
    int status;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.label; }

class Overwrite : public ArchiverTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(Overwrite, OnATerminalEachExistingFileIsAskedAbout) {
    const OverwriteCase& c = GetParam();
    const std::string names = "abcd";
    // Every file exists in both folders, new text in the source and old text in the destination.
    for (char n : names) {
        WriteFile(work_ / "in" / (std::string(1, n) + ".txt"), "new\n");
        WriteFile(work_ / "out" / (std::string(1, n) + ".txt"), "old\n");
    }
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    // No -pn, so in/x.txt goes to out/x.txt and each file meets an existing one.
    PtyProcess t(ArchiverLine({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}));
    // Each prompt must appear, naming its file, before the answer is sent.
    for (const auto& [file, answer] : c.dialogue) {
        ASSERT_TRUE(t.Expect(file + " exists. Overwrite? [y]es, [n]o, [a]ll, [q]uit: ")) << t.Output();
        t.SendLine(answer);
    }
    EXPECT_EQ(t.Finish(), c.status) << t.Output();
    // Counting "Overwrite?" shows no question came past the dialogue: after "a" or "q" none
    // follow.
    std::size_t questions = 0;
    // Each search starts one past the last hit, so every prompt is counted exactly once.
    for (auto at = t.Output().find("Overwrite?"); at != std::string::npos; at = t.Output().find("Overwrite?", at + 1))
        ++questions;
    EXPECT_EQ(questions, c.dialogue.size()) << t.Output();
    // For YesNoAll: a yes, b no, c all, so d is replaced without a question, giving NONN and
    // status 1 since b kept its old text.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ReadFile(work_ / "out" / (std::string(1, names[i]) + ".txt")),
                  c.expected[i] == 'N' ? "new\n" : "old\n")
            << names[i];
}

// Quit answers no for a and quits at b: nothing is replaced and c and d are never asked about.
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
TEST_F(ArchiverTest, AFileWhoseFrameFailsIsNotKeptAndIsNamed) {
    WriteFile(work_ / "in" / "a.txt", "alpha\n");
    WriteFile(work_ / "in" / "b.bin", RandomBytes(600000, 21));   // stored raw, late in the first frame
    WriteFile(work_ / "in" / "r.bin", RandomBytes(5u << 20, 22)); // starts a frame of its own
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    const ProcessResult tested = Archiver({"T", Str(work_ / "arc.qzm")});
    EXPECT_EQ(tested.status, 0) << tested.output;
    EXPECT_NE(tested.output.find("Everything verified: 3 files, 1 folders"), std::string::npos) << tested.output;

    std::string bytes = ReadFile(work_ / "arc.qzm");
    // Byte 500000 lies in the first frame, among the 600000 random bytes of b.bin; flipping bit
    // 0x10 makes that frame's checksum fail.
    bytes[500000] = static_cast<char>(bytes[500000] ^ 0x10);
    WriteFile(work_ / "bad.qzm", bytes);
    // A snapshot of the whole work folder, so the test below is shown to write nothing anywhere.
    const Tree before = Snapshot(work_);
    const ProcessResult t = Archiver({"T", Str(work_ / "bad.qzm")});
    EXPECT_EQ(t.status, 1) << t.output;
    EXPECT_EQ(Snapshot(work_), before);

    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "bad.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 1);
    EXPECT_NE(got.output.find("doesn't match checksum"), std::string::npos) << got.output;
    // a.txt was complete before the bad data, yet it came from the same frame and is removed with
    // b.bin.
    EXPECT_NE(got.output.find("Not kept, as their data could not be verified: in/a.txt, in/b.bin."), std::string::npos)
        << got.output;
    // Only the folder in/ is left of the extraction.
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"in/", "<dir>"}}));
}

// ---------------------------------------------------------------- key derivation

// A sealed archive whose header asks for the given Argon2id cost; its tag
// is random, so no passphrase opens it.
void WriteSealedHeader(const fs::path& path, std::uint32_t memoryKiB, std::uint32_t passes, std::uint32_t lanes) {
    // A fixed text, four single bytes, four 32-bit values, then random bytes.
    std::string h = "ARKVLENC";
    h += '\1';
    h += '\1'; // AES-256
    h += '\2';
    h += '\1';
    // Each 32-bit value goes least significant byte first: 1048576 (0x00100000) is written as 00
    // 00 10 00.
    for (std::uint32_t v : {memoryKiB, passes, lanes, 1u << 20})
        for (int i = 0; i < 4; ++i)
            h += static_cast<char>(v >> (8 * i));
    h += RandomBytes(64 + 1000, 31);
    WriteFile(path, h);
}

TEST_F(ArchiverTest, CostlyKeyDerivationSettingsAreRefusedByValue) {
    struct Case {
        std::uint32_t memory, passes, lanes;
        std::string message;
    };
    // The first three ask for too much memory or too many passes and are refused by value; the
    // last two give lane counts that make no valid setting, 16 lanes for 8 KiB and 17 lanes.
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
        // Both listing and testing read the header and must refuse it before deriving a key.
        for (const char* verb : {"L", "T"}) {
            const ProcessResult r = Archiver({verb, Str(work_ / "hostile.qzm")}, kPassphrase + "\n");
            // Status 1, not the 3 of a wrong passphrase: the setting is refused before any
            // passphrase is tried.
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
            // The message is the archiver's own, not one passed through from the crypto library.
            EXPECT_EQ(r.output.find("Botan"), std::string::npos) << r.output;
            // A peak under 64 MiB shows the refused derivation never allocated its memory.
            EXPECT_LT(r.peakKiB, 64 * 1024);
        }
    }
}

TEST_F(ArchiverTest, ASignalDuringKeyDerivationEndsTheProgramAtOnce) {
    // The most a header may ask for: a GiB, one pass; seconds of work.
    WriteSealedHeader(work_ / "slow.qzm", 1u << 20, 1, 1);
    // 1u << 20 KiB is 1 GiB; each signal gets a fresh run.
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        Process archiver(ArchiverLine({"X", Str(work_ / "slow.qzm"), "-t" + Str(work_ / "out")}),
                         ArchiverOptions(kPassphrase + "\n"));
        // The derivation has begun once its memory fills.
        PollUntil(
            [&] {
                const long resident = archiver.ResidentKiB();
                // 128 MiB resident means the derivation is filling its memory; a negative reading
                // ends the wait as well.
                return resident >= 128 * 1024 || resident < 0;
            },
            std::chrono::seconds(30));
        archiver.Signal(sig);
        // It must end within half a second, long before the derivation could finish.
        EXPECT_TRUE(archiver.EndsWithin(std::chrono::milliseconds(500)));
        const ProcessResult r = archiver.Finish();
        // Ended by the same signal, yet "Interrupted" was printed first and no passphrase was
        // judged wrong.
        EXPECT_EQ(r.signal, sig) << r.output;
        EXPECT_EQ(r.output.find("Wrong passphrase"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Interrupted"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(work_ / "out"));
    }
}

// ---------------------------------------------------------------- what is stored

TEST_F(ArchiverTest, AnUnreadableFolderOrFileIsNamedAndTheRestIsStored) {
    // 5 folders of 10 files each: the 50 files that can be read.
    for (int d = 0; d < 5; ++d)
        for (int f = 0; f < 10; ++f)
            WriteFile(work_ / "in" / ("d" + std::to_string(d)) / ("f" + std::to_string(f) + ".txt"), "x\n");
    WriteFile(work_ / "in" / "d0" / "locked" / "hidden.txt", "h\n");
    WriteFile(work_ / "in" / "d3" / "secret.txt", "s\n");
    // No permissions: an ordinary user can neither list this folder nor read that file.
    fs::permissions(work_ / "in" / "d0" / "locked", fs::perms::none);
    fs::permissions(work_ / "in" / "d3" / "secret.txt", fs::perms::none);
    fs::permissions(work_, fs::perms::all); // the ordinary user writes the archive here
    ProcessOptions o = ArchiverOptions();
    // Run as an ordinary user, since root reads regardless of permission bits.
    o.unprivileged = true;
    const ProcessResult made = Archiver({"C", "-R", Str(work_ / "arc"), Str(work_ / "in")}, o);
    // Restored right after the run, so the folder can be entered again.
    fs::permissions(work_ / "in" / "d0" / "locked", fs::perms::owner_all);
    // Status 1: not everything was stored.
    EXPECT_EQ(made.status, 1) << made.output;
    EXPECT_NE(made.output.find(Str(work_ / "in" / "d0" / "locked")), std::string::npos) << made.output;
    EXPECT_NE(made.output.find(Str(work_ / "in" / "d3" / "secret.txt")), std::string::npos) << made.output;
    const ProcessResult listed = Archiver({"L", Str(work_ / "arc.qzm")});
    // 50 files (secret.txt left out, hidden.txt never reached) and 7 folders: in, d0 to d4, and
    // the locked folder itself.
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
    // Each source is stored under the name of the folder it resolves to: "." in mid as "mid", ".."
    // in mid and "mid/.." in top as "top", and "./" in top as "top".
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
        // The source is relative, so the current folder decides what it names.
        const ProcessResult made = Archiver({"C", "-R", Str(work_ / "arc"), c.source}, "", c.cwd);
        ASSERT_EQ(made.status, 0) << made.output;
        const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
        EXPECT_EQ(got.status, 0) << got.output;
        EXPECT_EQ(Snapshot(work_ / "out"), c.expected);
    }
}

TEST_F(ArchiverTest, ANameThatIsNotUtf8IsSkippedByNameAndTheRestStored) {
    WriteFile(work_ / "in" / "good.txt", "g\n");
    // A name holding a byte that makes it invalid UTF-8, next to a folder and a lone source of the
    // same kind.
    WriteFile(work_ / "in" / "bad\xff.txt", "b\n");
    WriteFile(work_ / "in" / "sub\xfe" / "inner.txt", "i\n");
    WriteFile(work_ / "lone\xff.txt", "l\n");
    const ProcessResult made =
        Archiver({"C", "-R", Str(work_ / "arc"), Str(work_ / "in"), Str(work_ / "lone\xff.txt")});
    // Status 1: something given was left out.
    EXPECT_EQ(made.status, 1) << made.output;
    // Skipped names show each such byte as an upper-case \x escape.
    for (const char* escaped : {"bad\\xFF.txt", "sub\\xFE", "lone\\xFF.txt"})
        EXPECT_NE(made.output.find(escaped), std::string::npos) << escaped << "\n" << made.output;
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 0) << got.output;
    // The folder is skipped with its contents, so inner.txt is missing too.
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"in/", "<dir>"}, {"in/good.txt", Fingerprint("g\n")}}));
}

// Names Linux accepts: as long as a name may be, and with ':' and '\'.
TEST_F(ArchiverTest, LongNamesAndColonsAndBackslashesRoundTrip) {
    // 241 bytes, within the 255 a name may take.
    const std::string longName = std::string(241, 'n');
    WriteFile(work_ / "in" / longName, "long\n");
    WriteFile(work_ / "in" / "12:30 notes.txt", "notes\n");
    WriteFile(work_ / "in" / "back\\slash", "slash\n");
    WriteFile(work_ / "in" / "C:" / "x:y", "drive\n");
    const std::string archive = std::string(241, 'a'); // 245 bytes with ".qzm"
    // A plain and a sealed (-CA) archive in turn.
    for (const auto& switches : {std::vector<std::string>{}, std::vector<std::string>{"-CA"}}) {
        // The trace shows 0 for plain and 1 for sealed.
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
        // No temporary file is left, even with the archive's long name.
        EXPECT_FALSE(HasPartFiles(work_));
    }
}

TEST_F(ArchiverTest, ExtractedPermissionsFollowTheUmask) {
    WriteCrafted(work_ / "modes.qzm", {{"rw.txt", Crafted::File, "a", 0666},
                                       {"all.txt", Crafted::File, "b", 06777},
                                       {"ro.txt", Crafted::File, "c", 0444}});
    struct Case {
        int umask;
        std::map<std::string, unsigned> modes;
    };
    // The stored mode loses its setuid, setgid and sticky bits and is masked by the umask: 06777
    // gives 0700 under 077 and 0755 under 022; 0666 gives 0600 and 0644; 0444 gives 0400 and 0444.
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
    // ".0010" has four digits, yet it counts as a volume of the name and blocks creation too.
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
        // Removed, so the next case starts with only its own leftovers.
        for (const auto& f : files)
            fs::remove(work_ / f);
    }
}

// ---------------------------------------------------------------- odd volumes

TEST_F(ArchiverTest, AFifoNamedLikeTheNextVolumeIsNotOpened) {
    WriteFile(work_ / "in" / "a.txt", "a\n");
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    // A FIFO where the second volume would be; a one-file archive has no second volume.
    ASSERT_EQ(mkfifo((work_ / "arc.qzm.002").c_str(), 0600), 0);
    Process listing(ArchiverLine({"L", Str(work_ / "arc.qzm")}), ArchiverOptions());
    // Bounded: a program blocked on the FIFO is ended and the test fails.
    const bool ended = listing.EndsWithin(std::chrono::seconds(20));
    if (!ended)
        listing.Signal(SIGKILL);
    const ProcessResult r = listing.Finish();
    EXPECT_TRUE(ended) << "the listing still waits on the FIFO";
    // The listing completes with the single file.
    EXPECT_NE(r.output.find("total in 1 files"), std::string::npos) << r.output;
}

TEST_F(ArchiverTest, AStaleExtraVolumeIsNamedAsSuch) {
    // 100000 random bytes in 64 KiB volumes give two, as 100000 / 65536 is about 1.5; the asserts
    // below confirm it.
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
        // An extra volume of random bytes after the real last one.
        WriteFile(work_ / "vol.qzm.003", RandomBytes(5000, 42));
        const ProcessResult r = Archiver({"T", Str(work_ / "vol.qzm")}, kPassphrase + "\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("The archive ends in vol.qzm.002; vol.qzm.003 follows it but does not belong to it"),
                  std::string::npos)
            << r.output;
        // It is called a foreign volume, not a sign of truncation.
        EXPECT_EQ(r.output.find("truncated"), std::string::npos) << r.output;
    }
}

TEST_F(ArchiverTest, AFailedRenameOfOneVolumeKeepsNoneUnderTheFinalNames) {
    // 200000 bytes in 64 KiB volumes need four, so ".003" is written.
    WriteFile(work_ / "in" / "r.bin", RandomBytes(200000, 43));
    fs::create_directories(work_ / "vol.qzm.003" / "blocker"); // a folder cannot be replaced by a file
    PtyProcess t(ArchiverLine({"C", "-U64", Str(work_ / "vol"), Str(work_ / "in")}));
    // The folder in the way is taken for an existing volume of the name, hence the prompt.
    ASSERT_TRUE(t.Expect("Replace it? [y/n] ")) << t.Output();
    t.SendLine("y");
    EXPECT_EQ(t.Finish(), 1) << t.Output();
    EXPECT_NE(t.Output().find("Cannot rename the finished archive to " + Str(work_ / "vol.qzm.003")), std::string::npos)
        << t.Output();
    // Volumes renamed before the failure are not left under their final names.
    EXPECT_FALSE(fs::exists(work_ / "vol.qzm"));
    EXPECT_FALSE(fs::exists(work_ / "vol.qzm.002"));
    EXPECT_FALSE(HasPartFiles(work_));
}

TEST_F(ArchiverTest, FarFutureTimesAreStoredAndClampedOnExtraction) {
    // 2300-01-01 12:00 UTC: past what a time in nanoseconds since 1970 holds.
    WriteFile(work_ / "in" / "far.txt", "f");
    // 10413835200 seconds exceeds 9223372036, the most seconds a signed 64-bit count of
    // nanoseconds covers.
    const timespec times[2] = {{10413835200, 0}, {10413835200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (work_ / "in" / "far.txt").c_str(), times, 0), 0);
    ASSERT_EQ(Archiver({"C", Str(work_ / "made"), Str(work_ / "in")}).status, 0);
    const ProcessResult listed = Archiver({"L", Str(work_ / "made.qzm")});
    // The listing shows the stored time unclamped.
    EXPECT_NE(listed.output.find("  2300-01-0"), std::string::npos) << listed.output;

    // A crafted entry with an mtime of 10^15 seconds, beyond what file systems hold.
    WriteCrafted(work_ / "time.qzm", {{"far.txt", Crafted::File, "f", 0644, 1000000000000000LL}});
    const ProcessResult got = Archiver({"X", Str(work_ / "time.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 0) << got.output;
    // The latest time this file system holds, as it keeps it for any file.
    WriteFile(work_ / "probe.txt", "p");
    // The same time is asked for a probe file, so the extracted file must carry whatever this file
    // system keeps for it; UTIME_OMIT leaves the access time as is.
    const timespec far[2] = {{0, UTIME_OMIT}, {1000000000000000LL, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (work_ / "probe.txt").c_str(), far, 0), 0);
    struct stat probe {
    }, got_stat{};
    ASSERT_EQ(stat((work_ / "probe.txt").c_str(), &probe), 0);
    ASSERT_EQ(stat((work_ / "out" / "far.txt").c_str(), &got_stat), 0);
    EXPECT_EQ(got_stat.st_mtime, probe.st_mtime);
}

TEST_F(ArchiverTest, AnEditedCipherByteIsNotShownAsTheCipher) {
    WriteFile(work_ / "in" / "a.txt", "a\n");
    ASSERT_EQ(Archiver({"C", "-CA", Str(work_ / "arc"), Str(work_ / "in")}, kPassphrase + "\n").status, 0);
    std::string bytes = ReadFile(work_ / "arc.qzm");
    bytes[9] = 6; // Twofish
    WriteFile(work_ / "arc.qzm", bytes);
    const ProcessResult r = Archiver({"L", Str(work_ / "arc.qzm")}, kPassphrase + "\n");
    // Status 3, as for a wrong passphrase: the edited header fails its check.
    EXPECT_EQ(r.status, 3);
    // The edited byte's cipher must not be reported as the archive's.
    EXPECT_EQ(r.output.find("Twofish"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Wrong passphrase, or the archive header is damaged"), std::string::npos) << r.output;
}

// ---------------------------------------------------------------- bad command lines

// The archiver names what it was given as the front end names it in its
// messages: the same escapes, upper case, for the same bytes.
TEST_F(ArchiverTest, NamesAreEscapedAsTheFrontEndEscapesThem) {
    for (const std::string word : {"Q\xFF", "Q\x01x", "Q\x7F", "Q\xC2\x85", "Q\xC3\xBC", "Q\xE2\x82"}) {
        const ProcessResult r = Archiver({word});
        // An unknown command is a bad command line: status 2.
        EXPECT_EQ(r.status, 2);
        // PrintableName is the front end's own function, so both layers must escape alike.
        const std::string named = "Unknown command " + arkvel::PrintableName(word) + ":";
        EXPECT_NE(r.output.find(named), std::string::npos) << named << "\n" << r.output;
    }
}

struct BadLine {
    std::vector<std::string> args; // {w}: the work folder, {s}: a source folder
    int status;
    std::string message;
};

TEST_F(ArchiverTest, BadCommandLinesAreNamedAndWriteNothing) {
    WriteFile(work_ / "src" / "a.txt", "a\n");
    // A file named like an archive that holds none.
    WriteFile(work_ / "notarc.qzm", "just text\n");
    // A real archive for the extraction, listing and test cases.
    ASSERT_EQ(Archiver({"C", Str(work_ / "ok"), Str(work_ / "src")}).status, 0);
    // Status 2 marks a line that cannot be parsed, 1 one that parses but cannot be carried out: a
    // missing source or folder, a name clash, no passphrase.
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
    // Taken once; every case must leave the work folder exactly as it was.
    const Tree before = Snapshot(work_);
    for (const auto& c : cases) {
        std::vector<std::string> args;
        for (const auto& a : c.args)
            args.push_back(fill(a));
        SCOPED_TRACE(::testing::PrintToString(args));
        const ProcessResult r = Archiver(args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(fill(c.message)), std::string::npos) << r.output;
        // With no arguments the usage text is printed, which may take several lines; every other
        // case gives exactly one line.
        if (!args.empty()) {
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        }
        EXPECT_EQ(Snapshot(work_), before);
    }
}

// ---------------------------------------------------------------- crafted by other tools

// Quoted for sh.
std::string Quoted(const std::string& s) {
    // Single quotes make sh take every character literally; each quote inside becomes '\'' (close,
    // escaped quote, reopen), so it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A tar written by Python's tarfile module (the script writes it to the
// path in sys.argv[1]; `tarfile` and `io` are imported), then compressed
// into one frame by the zstd tool with the given options.
void WritePythonTarZst(const fs::path& path, const std::string& script, const std::string& zstdOptions = "") {
    // The tar goes next to the archive and is removed once compressed.
    const fs::path tar = path.string() + ".tar";
    // The imports come first, so each script can use io, sys and tarfile.
    const std::string py = "import io, sys, tarfile\n" + script;
    ASSERT_EQ(std::system(("python3 -c " + Quoted(py) + " " + Quoted(Str(tar))).c_str()), 0) << script;
    // zstdOptions goes in unquoted, so it may hold several options, e.g. "--no-check".
    ASSERT_EQ(std::system(("zstd -q -f " + zstdOptions + " " + Quoted(Str(tar)) + " -o " + Quoted(Str(path))).c_str()),
              0);
    fs::remove(tar);
}

// The archive offsets at which its zstd frames (and skippable frames) start.
std::vector<std::size_t> FrameStarts(const std::string& bytes) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < bytes.size();) {
        starts.push_back(at);
        // Size of the whole frame starting at `at`, skippable frames included; an error, as for a
        // cut frame, ends the walk, yet that frame's start is still returned. An intact archive of
        // 4 frames gives 4 offsets, the first 0.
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
    // One that runs past 30 seconds is killed so Finish can reap it, and `ended` reports false.
    ended = p.EndsWithin(std::chrono::seconds(30));
    if (!ended)
        p.Signal(SIGKILL);
    return p.Finish();
}

// A 200-byte archive whose one entry claims a petabyte of holes, and one
// whose entry declares more data than its archive could ever decompress to.
TEST_F(ArchiverTest, EntriesClaimingMoreThanTheArchiveHoldsAreRefusedByName) {
    // Should a file be written out anyway, it stops at 64 MiB.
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
    // 1 << 40 is 1099511627776, the size the liar header declares, while only 4096 bytes and a
    // 1024-byte zero block follow it.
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
    // Only the first frame is kept, cut exactly at the second one's start.
    WriteFile(work_ / "cut.qzm", bytes.substr(0, starts[1]));
    // A volume boundary at a frame end, and the volume after it gone.
    WriteFile(work_ / "vol.qzm", bytes.substr(0, starts[2]));
    // Each archive with each verb: all must say it ends early and none may claim everything
    // verified.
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
                // Named like a first volume, vol.qzm makes the archiver look for vol.qzm.002 after
                // its end.
                EXPECT_NE(r.output.find("vol.qzm.002 is missing"), std::string::npos) << r.output;
            }
        }
    }
}

// The archiver with standard output or standard error on a pipe whose
// reading end is closed, the other into a file; returns the wait status.
int ArchiverIntoClosedPipe(const std::vector<std::string>& args, int closedFd, const fs::path& otherOutput) {
    int fds[2];
    // A failed pipe gives -1 instead of a wait status.
    if (pipe(fds) != 0)
        return -1;
    // The reading end is closed before the fork, so no process holds it and every write to the
    // pipe fails.
    close(fds[0]);
    // argv is built before the fork, so the child only opens, duplicates and execs.
    const std::vector<std::string> line = ArchiverLine(args);
    std::vector<char*> argv;
    for (const auto& a : line)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The other output goes to the given file, created or emptied.
        const int other = open(otherOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        // closedFd is 1 or 2; the other of the two goes to the file.
        dup2(fds[1], closedFd);
        dup2(other, closedFd == 1 ? 2 : 1);
        // Default SIGPIPE handling whatever the test process set, so a write to the closed pipe
        // ends the archiver by the signal unless it handles that itself, and WIFSIGNALED shows it.
        signal(SIGPIPE, SIG_DFL);
        execv(argv[0], argv.data());
        // 127 when exec fails.
        _exit(127);
    }
    // The parent drops its write end too.
    close(fds[1]);
    std::optional<int> status = WaitForExit(pid, std::chrono::seconds(60));
    // After 60 seconds the child is killed and reaped, and its status is that of the kill.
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
    // Standard error (fd 2) is the closed pipe and standard output goes to a file.
    const int extract =
        ArchiverIntoClosedPipe({"X", Str(work_ / "bad.qzm"), "-t" + Str(work_ / "out")}, 2, work_ / "x-output.txt");
    // It must exit with status 1, not be ended by SIGPIPE.
    EXPECT_TRUE(WIFEXITED(extract)) << "ended by signal " << (WIFSIGNALED(extract) ? WTERMSIG(extract) : 0);
    EXPECT_EQ(WEXITSTATUS(extract), 1);
    EXPECT_FALSE(HasPartFiles(work_ / "out"));

    WriteFile(work_ / "in" / "r.bin", RandomBytes(3u << 20, 71));
    // Here standard output (fd 1) is the closed pipe.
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
    // The intact and the flipped archive must both be reported as holding an unverifiable frame.
    for (const char* archive : {"plain.qzm", "flipped.qzm"}) {
        SCOPED_TRACE(archive);
        const ProcessResult tested = Archiver({"T", Str(work_ / archive)});
        // Status 1 even for the intact archive: its content could not be verified.
        EXPECT_EQ(tested.status, 1) << tested.output;
        EXPECT_NE(tested.output.find("1 of the archive's 1 zstd frames carry no checksum (frame 1); their content "
                                     "could not be verified"),
                  std::string::npos)
            << tested.output;
        EXPECT_EQ(tested.output.find("Everything verified"), std::string::npos) << tested.output;
        const ProcessResult got =
            Archiver({"X", Str(work_ / archive), "-t" + Str(work_ / (std::string("out-") + archive))});
        const std::string note = "The archive carries no checksums";
        const auto first = got.output.find(note);
        EXPECT_NE(first, std::string::npos) << got.output;
        // The note appears only once in the extraction's output.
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
    // tar uses 512-byte blocks: a.txt's header at 0 and its 3 bytes of data in the block at 512,
    // so b.txt's header starts at 1024, where the script flips a bit of its name.
    const std::string damage = "The archive is damaged at byte 1024 of its tar stream";
    const ProcessResult listed = Archiver({"L", Str(work_ / "damaged.qzm")});
    EXPECT_EQ(listed.status, 1) << listed.output;
    EXPECT_NE(listed.output.find(damage), std::string::npos) << listed.output;
    // b.txt is skipped and the two others are still counted.
    EXPECT_NE(listed.output.find("total in 2 files and 0 folders"), std::string::npos) << listed.output;
    const ProcessResult tested = Archiver({"T", Str(work_ / "damaged.qzm")});
    EXPECT_EQ(tested.status, 1) << tested.output;
    EXPECT_NE(tested.output.find(damage), std::string::npos) << tested.output;
    const ProcessResult got = Archiver({"X", Str(work_ / "damaged.qzm"), "-t" + Str(work_ / "out")});
    EXPECT_EQ(got.status, 1) << got.output;
    EXPECT_NE(got.output.find(damage), std::string::npos) << got.output;
    EXPECT_EQ(got.output.find("INTERNAL ERROR"), std::string::npos) << got.output;
    EXPECT_EQ(got.output.find("it has no name"), std::string::npos) << got.output;
    // a and c are extracted, without -pn straight into out.
    EXPECT_EQ(Snapshot(work_ / "out"), (Tree{{"a.txt", Fingerprint("aaa")}, {"c.txt", Fingerprint("ccc")}}));
}

// CPU seconds the children waited for so far have used.
double ChildCpuSeconds() {
    rusage u{};
    // RUSAGE_CHILDREN counts only children already waited for, so it is read after Archiver
    // returns.
    getrusage(RUSAGE_CHILDREN, &u);
    // User plus system time, seconds and microseconds.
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
        // CPU time of this run alone, as the difference of the totals; four times the entries
        // allow at most 6.5 times the time, above the 4 of linear growth and far below the 16 of
        // quadratic.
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
    // The first extraction makes the three files.
    ASSERT_EQ(Archiver({"X", Str(work_ / "names.qzm"), "-t" + Str(work_ / "out")}).status, 0);
    // Extracted again: each name is written in a line about a file that exists.
    const ProcessResult again = Archiver({"X", Str(work_ / "names.qzm"), "-t" + Str(work_ / "out")});
    const ProcessResult listed = Archiver({"L", Str(work_ / "names.qzm")});
    // Both the second extraction, whose lines name existing files, and the listing.
    for (const ProcessResult* r : {&again, &listed}) {
        // The raw UTF-8 of each character must not reach the output.
        for (const std::string raw : {"\xc2\x9b", "\xe2\x80\xae", "\xe2\x81\xa6"})
            EXPECT_EQ(r->output.find(raw), std::string::npos) << r->output;
        // Each is shown escaped byte by byte, in upper-case hex.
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
    // The passphrase line is followed by a line the archiver must leave in the pipe.
    WriteFile(work_ / "input.txt", kPassphrase + "\nthe line after\n");
    // sh -c sets $0 to the first argument after the script: $0 is the input file, $1 the archiver,
    // $2 the archive, $3 the source; cat then prints whatever the archiver left in the pipe.
    const ProcessResult r = RunProcess({"/bin/sh", "-c", "cat \"$0\" | { \"$1\" C -CA \"$2\" \"$3\" && cat; }",
                                        Str(work_ / "input.txt"), ARCHIVER_PATH, Str(work_ / "arc"), Str(work_ / "in")},
                                       ArchiverOptions());
    EXPECT_EQ(r.status, 0) << r.output;
    // The line after came out through cat: the archiver took no more than the passphrase line.
    EXPECT_NE(r.output.find("the line after"), std::string::npos) << r.output;
}

TEST_F(ArchiverTest, ErrorsSayWhatIsWrong) {
    WriteFile(work_ / "in" / "a.txt", "a\n");
    // -U1: a one-file archive in 1 KiB volumes, extracted at the end.
    ASSERT_EQ(Archiver({"C", "-U1", Str(work_ / "vol"), Str(work_ / "in")}).status, 0);
    // A folder and a FIFO named like archives.
    fs::create_directories(work_ / "folder.qzm");
    ASSERT_EQ(mkfifo((work_ / "fifo.qzm").c_str(), 0600), 0);
    // A volume needed to finish the archive is a FIFO.
    WriteFile(work_ / "in" / "r.bin", RandomBytes(5000, 81));
    // 5000 random bytes in 2 KiB volumes give three, so split.qzm.003 exists and is then replaced
    // by a FIFO.
    ASSERT_EQ(Archiver({"C", "-U2", Str(work_ / "split"), Str(work_ / "in")}).status, 0);
    ASSERT_TRUE(fs::exists(work_ / "split.qzm.003"));
    fs::remove(work_ / "split.qzm.003");
    ASSERT_EQ(mkfifo((work_ / "split.qzm.003").c_str(), 0600), 0);
    // 253 bytes plus ".qzm" is 257, past the 255 a name may take.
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
        // Bounded, so an open that blocks on a FIFO fails the test instead of hanging it.
        const ProcessResult r = BoundedArchiver(c.args, ended);
        EXPECT_TRUE(ended);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // No raw exception text from std::filesystem may leak into the message.
        EXPECT_EQ(r.output.find("filesystem error"), std::string::npos) << r.output;
    }
    // A destination the user cannot write into: the system's reason.
    fs::create_directories(work_ / "locked");
    // Readable and enterable but writable by no one, so the unprivileged run cannot write into it.
    fs::permissions(work_ / "locked",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(work_, fs::perms::all);
    ProcessOptions o = ArchiverOptions();
    o.unprivileged = true;
    // vol.qzm holds only a.txt; without -pn it goes to locked/a.txt.
    const ProcessResult denied = Archiver({"X", Str(work_ / "vol.qzm"), "-t" + Str(work_ / "locked")}, o);
    EXPECT_EQ(denied.status, 1) << denied.output;
    EXPECT_NE(denied.output.find("Cannot write " + Str(work_ / "locked" / "a.txt") + ": Permission denied."),
              std::string::npos)
        << denied.output;
}

// ---------------------------------------------------------------- progress and summary

TEST_F(ArchiverTest, ProgressIsShownOnATerminalAndNeverInAPipe) {
    // 8 MiB, so the work lasts long enough for progress lines.
    WriteFile(work_ / "in" / "r.bin", RandomBytes(8u << 20, 91));
    ASSERT_EQ(Archiver({"C", Str(work_ / "arc"), Str(work_ / "in")}).status, 0);
    // One line rewritten in place: done of total, percentage, rate, time
    // left, then the name.
    const std::regex line(
        R"(\r\d{1,3}%  [0-9.]+ [KMG]iB of [0-9.]+ [KMG]iB  [0-9.]+ [KMG]iB/s(  \d+:\d\d left)? +in/r\.bin)");
    for (const char* verb : {"T", "X"}) {
        SCOPED_TRACE(verb);
        std::vector<std::string> args{verb, Str(work_ / "arc.qzm")};
        if (std::string(verb) == "X")
            args.push_back("-t" + Str(work_ / "out"));
        // On a terminal, progress is expected.
        PtyProcess terminal(ArchiverLine(args));
        EXPECT_EQ(terminal.Finish(), 0) << terminal.Output();
        EXPECT_TRUE(std::regex_search(terminal.Output(), line)) << terminal.Output();
        // Removed, so the next extraction meets no existing files.
        fs::remove_all(work_ / "out");
        // The same command through a pipe must print no carriage return and no rate.
        const ProcessResult piped = Archiver(args);
        EXPECT_EQ(piped.status, 0) << piped.output;
        EXPECT_EQ(piped.output.find('\r'), std::string::npos) << piped.output;
        EXPECT_EQ(piped.output.find("iB/s"), std::string::npos) << piped.output;
        fs::remove_all(work_ / "out");
    }
}

TEST_F(ArchiverTest, EveryActionEndsWithASummaryLine) {
    // 10000 + 2 bytes: the 10002 every summary reports.
    WriteFile(work_ / "in" / "a.txt", std::string(10000, 'a'));
    WriteFile(work_ / "in" / "b.txt", "b\n");
    const std::string arc = Str(work_ / "arc.qzm");
    const std::string out = Str(work_ / "out");
    const std::string in = Str(work_ / "in");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string last; // a regular expression for the last line
    };
    // The last case repeats the extraction: both files exist and input is not a console, so both
    // are skipped with status 1.
    const std::vector<Case> cases = {
        {{"C", arc, in},
         0,
         "Created " + arc +
             R"(: 2 files, 1 folders, 10002 bytes, compressed to \d+ bytes \(\d+\.\d%\), in \d+\.\d s; everything stored\.)"},
        {{"L", arc},
         0,
         "Listed " + arc + R"(: 2 files, 1 folders, 10002 bytes in \d+ bytes of archive, in \d+\.\d s\.)"},
        {{"T", arc},
         0,
         R"(Everything verified: 2 files, 1 folders, 10002 bytes; cipher none; )" + arc + R"( in \d+\.\d s\.)"},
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
        std::string last = r.output;
        while (!last.empty() && last.back() == '\n')
            last.pop_back();
        // The text after the last '\n'; for a single line rfind gives npos, and npos + 1 wraps to
        // 0, the whole text.
        last = last.substr(last.rfind('\n') + 1);
        // regex_match needs the whole line to match, not just part of it.
        EXPECT_TRUE(std::regex_match(last, std::regex(c.last))) << last;
    }
}

} // namespace
