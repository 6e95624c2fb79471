// The bundled archiver, run as a separate process: key derivation settings from a sealed header, and signals while keys are
// derived.
#include "tests/archiver/archiver_fixture.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace archiver_testing {
namespace {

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

TEST_F(ArchiverTest, CostlyKeyDerivationSettingsAreRefusedByValue) {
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

TEST_F(ArchiverTest, ASignalDuringKeyDerivationEndsTheProgramAtOnce) {
    // The most a header may ask for: a GiB, one pass; seconds of work.
    WriteSealedHeader(work_ / "slow.qzm", 1u << 20, 1, 1);
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        Process archiver(ArchiverLine({"X", Str(work_ / "slow.qzm"), "-t" + Str(work_ / "out")}),
                         ArchiverOptions(kPassphrase + "\n"));
        // The derivation has begun once its memory fills.
        PollUntil(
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

} // namespace
} // namespace archiver_testing
