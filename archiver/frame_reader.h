// Reading the archive's zstd frames on several threads: a stream is split
// into its frames as it is read, and workers decompress and verify them a
// few frames ahead of the one thread that writes files in order.
#pragma once

#include "archiver/frame_pipeline.h"
#include "archiver/ordered_work.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <zstd.h>

namespace qzm {

// Decoders kept for reuse: each holds tables of some hundred KiB that
// would otherwise be allocated and first touched again for every frame.
class DecoderPool {
public:
    DecoderPool() = default;
    ~DecoderPool();
    DecoderPool(const DecoderPool&) = delete;
    DecoderPool& operator=(const DecoderPool&) = delete;
    ZSTD_DCtx* Get();
    void Put(ZSTD_DCtx* ctx);

private:
    std::mutex mutex_;
    std::vector<ZSTD_DCtx*> free_;
};

// What the frames of one reader share. Frames may outlive their reader
// (a file's last bytes still being written), so each holds a share.
//
// The memory frames keep alive is counted against a budget of its own,
// the same for any number of threads: when frames are large fewer are
// decoded ahead, and a frame waits until others have gone.
struct FramePools {
    FramePools(std::size_t capacity, std::size_t smallCapacity, std::size_t budget)
        : buffers(capacity), small(smallCapacity), budget_(budget) {}
    BufferPool buffers; // for large frames, and for reading
    BufferPool small;   // for batches of small frames, a MiB or so
    DecoderPool decoders;

    // Counts `bytes` as kept when they fit the budget, or when nothing is
    // kept at all (one frame always may be); `wait`: until then.
    bool Keep(std::size_t bytes, bool wait);
    void Release(std::size_t bytes);
    // The most that was kept at once.
    std::size_t MostKept();

private:
    std::size_t budget_;
    std::size_t kept_ = 0;
    std::size_t mostKept_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
};

// Splits a compressed stream into its frames as it is read, and
// decompresses and verifies them on workers a few frames ahead. Small
// frames go to a worker together, a batch of about a MiB of tar bytes,
// so that the work handed over pays for the handing. Frames come back in
// order. What cannot be handled so (bytes that start no frame, a cut-off
// frame, a frame too large to hold, a read that failed) ends the
// splitting: the rest of the stream is then to be read the plain
// sequential way, so every fault is found and named where it is today.
class FrameReader {
public:
    using Pull = std::function<std::size_t(std::uint8_t*, std::size_t)>;

    // One zstd frame of a batch.
    struct Part {
        std::uint64_t end = 0;     // stream offset just after it
        std::size_t packedEnd = 0; // where it ends in the batch's compressed bytes
        std::size_t plainEnd = 0;  // where its tar bytes end in the batch's
        bool counted = false;      // a frame of data (not a skippable one)
        bool checked = false;      // it carries a content checksum
    };

    // A batch of frames: one large frame, or several small ones.
    struct Frame : OrderedWork::Item {
        explicit Frame(std::shared_ptr<FramePools> pools) : pools_(std::move(pools)) {}
        ~Frame() override;
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        void Run() override;
        // Memory the batch keeps, whichever of its buffers it holds: the
        // tar bytes once decoded, the compressed ones before.
        std::size_t Cost() const;
        std::shared_ptr<FramePools> pools_;
        Bytes packed;               // the compressed frames; with rest: the bytes read but not handled
        std::vector<Part> parts;    // its frames, in order
        Bytes plain;                // what they decoded to, up to a failure
        std::string error;          // zstd's name for the failure, empty when all verified
        std::size_t good = 0;       // the parts that verified, before the one that failed
        bool rest = false;          // the rest of the stream is read sequentially
        std::exception_ptr failure; // with rest: what the next read threw
        std::uint64_t end = 0;      // stream offset just after the last frame
        std::size_t packedSize = 0; // the compressed size, known once packed is freed
        std::size_t kept = 0;       // memory counted for it in the pools' budget
        bool small = false;         // its buffers are the pools' small ones
        BufferPool& Pool() const { return small ? pools_->small : pools_->buffers; }
    };

    // `read`: bytes of the stream from `offset` on that were read already.
    FrameReader(Pull pull, unsigned threads, Bytes read = {}, std::uint64_t offset = 0);
    ~FrameReader();
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    // The next batch, decoded; null at the clean end of the stream.
    std::unique_ptr<Frame> Next();

    // What was handed to the workers: batches, and the most memory and
    // the most batches they kept at once.
    struct Handed {
        std::uint64_t batches = 0;
        std::size_t mostKept = 0;
        std::size_t mostAtOnce = 0;
    };
    Handed Statistics() const;

private:
    // Reads on to the next batch and makes it ready_; false when there is
    // none (the stream ended, or the rest is to be read sequentially).
    bool SplitOne();
    // Makes the first `size` bytes of raw_ the batch ready_.
    void Ready(std::unique_ptr<Frame> batch, std::size_t size);
    void Rest(std::exception_ptr failure);

    Pull pull_;
    std::shared_ptr<FramePools> pools_;
    Bytes raw_;                // read, not yet given to a frame
    std::uint64_t offset_ = 0; // stream offset of raw_[0]
    bool eof_ = false;
    bool stopped_ = false;
    std::exception_ptr failed_;    // what a read threw while a batch was gathered, due after it
    std::unique_ptr<Frame> ready_; // split, waiting for room in the budget
    Handed handed_;
    std::size_t atOnce_ = 0; // batches given and not yet taken back
    OrderedWork work_;
};

} // namespace qzm
