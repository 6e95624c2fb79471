// The bundled archiver, run as a separate process: round trips through every cipher and level, by file and folder sources, and
// the archive other tools open.
#include "tests/archiver/archiver_fixture.h"
#include "core/commands.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace archiver_testing {
namespace {

// ---------------------------------------------------------------- round trips

struct RoundTripCase {
    // Shown as the instance's name by PrintTo and by the name generator in
    // INSTANTIATE_TEST_SUITE_P.
    const char* label;
    // Placed right after "C", before any -R and the two paths.
    std::vector<std::string> switches;
    // Adds -R. The listing then totals 6 files and 4 folders instead of 4 files and 1 folder.
    bool recurse;
    // Adds -pn to the extraction, and is handed to Expected along with recurse.
    bool keepPaths;
    // "none" means unencrypted and no passphrase is sent. Any other value must appear after
    // "Cipher: " in the listing.
    const char* cipherTitle;
    // Must appear after "compression: " in the listing.
    const char* levelText;
};

// googletest calls this to print a parameter; without it, a failure would show the struct's raw
// bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.label; }

class RoundTrip : public ArchiverTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, ExtractsWhatWasStoredAndListsTheSettings) {
    const RoundTripCase& c = GetParam();
    // Encryption is inferred from the title alone, so every unencrypted case must spell it exactly
    // "none".
    const bool encrypted = std::string(c.cipherTitle) != "none";
    // The same input goes to create, list and extract, because each run of an encrypted archive
    // reads the passphrase.
    const std::string input = encrypted ? kPassphrase + "\n" : "";

    std::vector<std::string> create{"C"};
    create.insert(create.end(), c.switches.begin(), c.switches.end());
    if (c.recurse)
        create.push_back("-R");
    // Given without an extension; the check below expects photos.qzm.
    create.push_back(Str(work_ / "photos"));
    create.push_back(Str(Src()));
    const ProcessResult made = Archiver(create, input);
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_TRUE(fs::exists(work_ / "photos.qzm"));
    // The passphrase arrives on input and must never be echoed in the output.
    EXPECT_EQ(made.output.find(kPassphrase), std::string::npos);

    const ProcessResult listed = Archiver({"L", Str(work_ / "photos.qzm")}, input);
    ASSERT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find(std::string("Cipher: ") + c.cipherTitle + "; compression: " + c.levelText + "."),
              std::string::npos)
        << listed.output;
    // A UTF-8 name with accented and CJK characters must be listed under src/ exactly as its bytes
    // are.
    EXPECT_NE(listed.output.find("src/naïve ü 日本.txt"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find(c.recurse ? "total in 6 files and 4 folders" : "total in 4 files and 1 folder"),
              std::string::npos)
        << listed.output;

    std::vector<std::string> extract{"X"};
    if (c.keepPaths)
        extract.push_back("-pn");
    extract.push_back(Str(work_ / "photos.qzm"));
    extract.push_back("-t" + Str(work_ / "restore"));
    const ProcessResult got = Archiver(extract, input);
    ASSERT_EQ(got.status, 0) << got.output;
    // The restored tree must equal what Expected gives for this combination of paths and
    // recursion.
    EXPECT_EQ(Snapshot(work_ / "restore"), Expected(c.keepPaths, c.recurse));
}

// The switches as the front end's options dialog appends them, so the
// front end's cipher and level tables are checked against the archiver's.
std::string Switch(const std::string& appended) { return appended.substr(1); }

using arkvel::Cipher;
using arkvel::CipherSwitch;
using arkvel::Compression;
using arkvel::CompressionSwitch;

// Cipher and level switches come from the front end's own functions, with the first character
// dropped by Switch. A mismatch between the two tables therefore fails here. PlainDefaultLevel
// passes no level and expects "normal (-M2)", which fixes the default. Basic maps to -M1, Improved
// to -M2 and Advanced to -M3.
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

// File sources are stored under their bare names: sub/other.txt becomes other.txt.
TEST_F(ArchiverTest, FileSourcesAreStoredByNameAndExtractIntoTheCurrentFolder) {
    const ProcessResult made =
        Archiver({"C", Str(work_ / "picked"), Str(Src() / "a.txt"), Str(Src() / "sub" / "other.txt")});
    ASSERT_EQ(made.status, 0) << made.output;
    fs::create_directories(work_ / "here");
    // With no -t, extraction goes into the working folder, given here as the last argument.
    const ProcessResult got = Archiver({"X", "-pn", Str(work_ / "picked.qzm")}, "", work_ / "here");
    ASSERT_EQ(got.status, 0) << got.output;
    const Tree tree = Snapshot(work_ / "here");
    EXPECT_EQ(tree, (Tree{{"a.txt", Fingerprint("alpha\n")}, {"other.txt", Fingerprint("other\n")}}));
}

TEST_F(ArchiverTest, TheArchiveExtensionIsAddedOnlyWhenMissing) {
    WriteFile(work_ / "in" / "f.txt", "x");
    // ".qzm" is appended unless the name already ends with it in any case. For example,
    // "upper.QZM" is kept, while "other.tar" becomes "other.tar.qzm".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain.qzm"}, {"typed.qzm", "typed.qzm"}, {"upper.QZM", "upper.QZM"}, {"other.tar", "other.tar.qzm"}};
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        const ProcessResult r = Archiver({"C", Str(work_ / typed), Str(work_ / "in")});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(fs::is_regular_file(work_ / written));
    }
    // "typed.qzm" must not gain a second extension.
    EXPECT_FALSE(fs::exists(work_ / "typed.qzm.qzm"));
}

// An unencrypted archive must extract with bsdtar and with tar's zstd option, so it has to be a
// zstd-compressed tar.
TEST_F(ArchiverTest, UnencryptedArchivesOpenWithOtherTools) {
    const ProcessResult made = Archiver({"C", "-R", Str(work_ / "photos"), Str(Src())});
    ASSERT_EQ(made.status, 0) << made.output;
    const std::vector<std::string> tools = {"bsdtar -xf", "tar --zstd -xf"};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        SCOPED_TRACE(tools[i]);
        const fs::path dest = work_ / ("tool" + std::to_string(i));
        fs::create_directories(dest);
        const std::string cmd = tools[i] + " '" + Str(work_ / "photos.qzm") + "' -C '" + Str(dest) + "'";
        // std::system returns 0 only when the shell command exits with status 0.
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // -R with a folder source gives the same tree as the keepPaths-and-recurse round trip.
        EXPECT_EQ(Snapshot(dest), Expected(true, true));
    }
}

// For each kind of switch the last one wins, and a note names both the switch used and the one
// ignored.
TEST_F(ArchiverTest, RepeatedSwitchesUseTheLastAndSaySo) {
    WriteFile(work_ / "in" / "r.bin", RandomBytes(20000, 3));
    const ProcessResult made = Archiver(
        {"C", "-CB", "-M1", "-U5", "-CT", "-M3", "-U900", Str(work_ / "arc"), Str(work_ / "in")}, kPassphrase + "\n");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_NE(made.output.find("-CT is used; the earlier -CB is ignored"), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("-M3 is used; the earlier -M1 is ignored"), std::string::npos) << made.output;
    EXPECT_NE(made.output.find("-U900 is used; the earlier -U5 is ignored"), std::string::npos) << made.output;
    // Under the last volume switch, -U900, the 20000-byte input makes no second volume.
    EXPECT_FALSE(fs::exists(work_ / "arc.qzm.002"));
    const ProcessResult listed = Archiver({"L", Str(work_ / "arc.qzm")}, kPassphrase + "\n");
    // The listing shows that the later cipher and level took effect: -CT gives Twofish.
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
    // The limits are 32 and 60 MiB for plain archives on 1 and 4 threads. With -CA they are 100
    // and 130 MiB, which leaves 36 and 66 MiB beyond the 64 MiB of key derivation.
    const std::vector<Case> cases = {{"1", {"-M1"}, 32 * 1024},
                                     {"4", {"-M1"}, 60 * 1024},
                                     {"1", {"-CA", "-M2"}, 100 * 1024},
                                     {"4", {"-CA", "-M2"}, 130 * 1024}};
    for (const auto& [threads, switches, limitKiB] : cases) {
        SCOPED_TRACE(switches.front() + " on " + threads + " threads");
        // QZM_THREADS is set for this pass's child processes only.
        const ScopedEnv env("QZM_THREADS", threads);
        // Clears the previous pass's archive and output so extraction finds nothing already there.
        fs::remove(work_ / "arc.qzm");
        fs::remove_all(work_ / "out");
        std::vector<std::string> create{"C"};
        create.insert(create.end(), switches.begin(), switches.end());
        create.insert(create.end(), {Str(work_ / "arc"), Str(work_ / "in")});
        const ProcessResult made = Archiver(create, kPassphrase + "\n");
        ASSERT_EQ(made.status, 0) << made.output;
        // Both creating and extracting must stay under the limit.
        EXPECT_LT(made.peakKiB, limitKiB);
        const ProcessResult got =
            Archiver({"X", Str(work_ / "arc.qzm"), "-t" + Str(work_ / "out")}, kPassphrase + "\n");
        ASSERT_EQ(got.status, 0) << got.output;
        EXPECT_LT(got.peakKiB, limitKiB);
        // A full-size file shows the bounded run extracted every byte.
        EXPECT_EQ(fs::file_size(work_ / "out" / "large.bin"), 64u << 20);
    }
}

TEST_F(ArchiverTest, TheArchiveDoesNotDependOnTheThreadCount) {
    // Small files sharing frames, a large file cut into several, volumes.
    for (int i = 0; i < 300; ++i)
        WriteFile(work_ / "in" / "many" / ("f" + std::to_string(i) + ".txt"), RandomBytes(30000, i) + "text\n");
    // The traced switch is the last one, "-M1" or "-U3000". Only the second set splits the archive
    // into volumes.
    for (const auto& switches : {std::vector<std::string>{"-M1"}, std::vector<std::string>{"-M2", "-U3000"}}) {
        SCOPED_TRACE(switches.back());
        // Each thread count maps to a sorted list of "filename:contents" strings, one per file
        // written.
        std::map<std::string, std::vector<std::string>> made; // threads -> volumes' bytes
        for (const char* threads : {"1", "4", "3"}) {
            const ScopedEnv env("QZM_THREADS", threads);
            // Each run gets its own folder, for example "t4-U3000", so volumes of different runs
            // never mix.
            const fs::path folder = work_ / ("t" + std::string(threads) + switches.back());
            fs::create_directories(folder);
            std::vector<std::string> create{"C", "-R"};
            create.insert(create.end(), switches.begin(), switches.end());
            create.insert(create.end(), {Str(folder / "arc"), Str(work_ / "in"), Str(Src())});
            const ProcessResult r = Archiver(create);
            ASSERT_EQ(r.status, 0) << r.output;
            for (const auto& entry : fs::directory_iterator(folder))
                made[threads].push_back(Str(entry.path().filename()) + ":" + ReadFile(entry.path()));
            // directory_iterator's order is unspecified; sorting makes the lists comparable.
            std::sort(made[threads].begin(), made[threads].end());
        }
        // With -U3000 at least 3 files are required, so the comparison covers more than one
        // volume.
        EXPECT_GE(made["1"].size(), switches.size() == 2 ? 3u : 1u);
        EXPECT_TRUE(made["1"] == made["4"]) << "1 and 4 threads made different archives";
        EXPECT_TRUE(made["1"] == made["3"]) << "1 and 3 threads made different archives";
    }
}

} // namespace
} // namespace archiver_testing
