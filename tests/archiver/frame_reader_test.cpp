// The reader that decodes an archive's frames on workers: small frames go
// to the workers in batches, several batches at once and within the
// memory budget; a batch ends before a frame it cannot take, and one that
// fails names how far its frames were good.
#include "archiver/frame_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zstd.h>

namespace {

using qzm::FrameReader;

using Data = std::vector<std::uint8_t>;

// Tar-like bytes that do not repeat, so each frame holds its own.
Data Plain(std::size_t size) {
    Data d(size);
    std::uint32_t x = 12345;
    for (auto& b : d) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 23);
    }
    return d;
}

// `plain` cut into checksummed zstd frames of `frameBytes` each; the
// offsets where each frame starts are appended to `starts`.
Data Framed(const Data& plain, std::size_t frameBytes, std::vector<std::size_t>* starts = nullptr,
            bool contentSize = true) {
    ZSTD_CCtx* ctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(ctx, ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(ctx, ZSTD_c_contentSizeFlag, contentSize ? 1 : 0);
    Data out;
    for (std::size_t at = 0; at < plain.size(); at += frameBytes) {
        const std::size_t n = std::min(frameBytes, plain.size() - at);
        Data frame(ZSTD_compressBound(n));
        const std::size_t got = ZSTD_compress2(ctx, frame.data(), frame.size(), plain.data() + at, n);
        EXPECT_FALSE(ZSTD_isError(got));
        if (starts)
            starts->push_back(out.size());
        out.insert(out.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(got));
    }
    ZSTD_freeCCtx(ctx);
    return out;
}

// Gives `bytes` in reads of at most the size asked for; throws once
// `failAt` bytes were given.
FrameReader::Pull PullFrom(const Data& bytes, std::size_t failAt = SIZE_MAX) {
    auto at = std::make_shared<std::size_t>(0);
    return [&bytes, at, failAt](std::uint8_t* to, std::size_t size) -> std::size_t {
        if (*at >= failAt)
            throw std::runtime_error("read failed");
        const std::size_t n = std::min({size, bytes.size() - *at, failAt - *at});
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(*at), n, to);
        *at += n;
        return n;
    };
}

Data AsData(const qzm::Bytes& b) { return {b.begin(), b.end()}; }

// 8 MiB in frames of 64 bytes: decoded in order, in batches of many
// frames, several of them on the workers at once, and the memory kept no
// more than the budget (24 MiB) however many frames there are.
TEST(FrameReader, SmallFramesGoToTheWorkersInBatches) {
    const Data plain = Plain(8u << 20);
    const Data packed = Framed(plain, 64);
    FrameReader reader(PullFrom(packed), 4);
    Data got;
    std::size_t batches = 0;
    std::size_t frames = 0;
    while (auto batch = reader.Next()) {
        ASSERT_FALSE(batch->rest);
        EXPECT_EQ(batch->error, "");
        EXPECT_GT(batch->parts.size(), 1000u);
        EXPECT_LE(batch->plain.size(), 1u << 20);
        frames += batch->parts.size();
        ++batches;
        got.insert(got.end(), batch->plain.begin(), batch->plain.end());
    }
    EXPECT_TRUE(got == plain);
    EXPECT_EQ(frames, plain.size() / 64);
    EXPECT_GE(batches, 8u);
    const FrameReader::Handed handed = reader.Statistics();
    EXPECT_EQ(handed.batches, batches);
    // Four workers and one batch waiting beside them.
    EXPECT_EQ(handed.mostAtOnce, 5u);
    EXPECT_LE(handed.mostKept, 24u << 20);
}

// Small frames and then frames of 3 MiB, as this program writes them:
// the small ones go together, each large one alone.
TEST(FrameReader, LargeFramesAfterSmallOnesGoAlone) {
    const Data small = Plain(100000);
    const Data large = Plain(6u << 20);
    Data packed = Framed(small, 1000);
    const Data tail = Framed(large, 3u << 20);
    packed.insert(packed.end(), tail.begin(), tail.end());
    FrameReader reader(PullFrom(packed), 2);
    std::vector<std::size_t> parts;
    Data got;
    while (auto batch = reader.Next()) {
        ASSERT_FALSE(batch->rest);
        parts.push_back(batch->parts.size());
        got.insert(got.end(), batch->plain.begin(), batch->plain.end());
    }
    EXPECT_EQ(parts, (std::vector<std::size_t>{100, 1, 1}));
    Data all = small;
    all.insert(all.end(), large.begin(), large.end());
    EXPECT_TRUE(got == all);
}

// A batch ends before what it cannot take: a frame that does not say how
// large it is, or a read that failed. What comes after is left for the
// sequential way, starting exactly there.
TEST(FrameReader, ABatchEndsBeforeWhatOnlyTheSequentialWayReads) {
    const Data first = Plain(200000);
    const Data head = Framed(first, 100);
    Data unsized = Framed(Plain(1000), 1000, nullptr, false);
    struct Case {
        const char* what;
        Data stream;
        std::size_t failAt;
        bool failure;
    };
    Data withUnsized = head;
    withUnsized.insert(withUnsized.end(), unsized.begin(), unsized.end());
    const std::vector<Case> cases = {
        {"a frame of unknown size", withUnsized, SIZE_MAX, false},
        {"a read that failed", head, head.size(), true},
    };
    for (const auto& [what, stream, failAt, failure] : cases) {
        SCOPED_TRACE(what);
        FrameReader reader(PullFrom(stream, failAt), 2);
        Data got;
        std::unique_ptr<FrameReader::Frame> batch;
        while ((batch = reader.Next()) && !batch->rest) {
            EXPECT_EQ(batch->error, "");
            got.insert(got.end(), batch->plain.begin(), batch->plain.end());
        }
        EXPECT_TRUE(got == first);
        ASSERT_NE(batch, nullptr);
        EXPECT_TRUE(AsData(batch->packed) ==
                    Data(stream.begin() + static_cast<std::ptrdiff_t>(head.size()), stream.end()));
        EXPECT_EQ(batch->failure != nullptr, failure);
        EXPECT_EQ(reader.Next(), nullptr);
    }
}

// A damaged frame in the middle of a batch: the frames before it are
// good, its own bytes are given up to the failure, and those after it
// are not decoded.
TEST(FrameReader, ADamagedFrameInABatchEndsItsGoodBytes) {
    const Data plain = Plain(100 * 64);
    std::vector<std::size_t> starts;
    Data packed = Framed(plain, 64, &starts);
    // The last byte of frame 50 is its checksum's.
    packed[starts[51] - 1] ^= 0xFF;
    FrameReader reader(PullFrom(packed), 2);
    const auto batch = reader.Next();
    ASSERT_NE(batch, nullptr);
    ASSERT_FALSE(batch->rest);
    EXPECT_EQ(batch->parts.size(), 100u);
    EXPECT_EQ(batch->good, 50u);
    EXPECT_NE(batch->error, "");
    ASSERT_GE(batch->plain.size(), 50u * 64);
    ASSERT_LE(batch->plain.size(), 51u * 64);
    EXPECT_TRUE(AsData(batch->plain) ==
                Data(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(batch->plain.size())));
    EXPECT_EQ(batch->parts[49].plainEnd, 50u * 64);
    EXPECT_EQ(batch->parts[49].end, starts[50]);
}

} // namespace
