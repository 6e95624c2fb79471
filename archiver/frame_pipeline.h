// The archive's zstd frames made and read on several threads. Frames are
// independent, so each is compressed (or decompressed and verified) on a
// worker while one thread walks, reads and writes files in order. The
// bytes written do not depend on the number of threads: the frame
// boundaries are chosen by the caller, and each frame is compressed alone.
//
// zstd's own workers (ZSTD_c_nbWorkers) are not used: they split one frame
// into jobs and must drain at the end of every frame, which here comes
// every 4 MiB, so they would idle at each boundary while the next frame is
// read; their output differs between no worker and some; and they cannot
// decompress, nor seal the chunks of a sealed archive. Frames of their own
// give all of that with one pool of threads.
#pragma once

#include "archiver/byte_stream.h"
#include "archiver/large_memory.h"
#include "archiver/ordered_work.h"

#include <cstdint>
#include <cstring>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <zstd.h>

namespace qzm {

// Gives new elements no value: a buffer grown by resize() is not first
// filled with zeros only to be overwritten by a read or a decoder. Frame
// buffers come from AllocateLarge().
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    T* allocate(std::size_t n) {
        if (n * sizeof(T) >= kLargeBuffer)
            return static_cast<T*>(AllocateLarge(n * sizeof(T)));
        return std::allocator<T>::allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) >= kLargeBuffer)
            FreeLarge(p, n * sizeof(T));
        else
            std::allocator<T>::deallocate(p, n);
    }
};

// The bytes of a frame, compressed or not.
using Bytes = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

// Appends in one copy (insert() would copy such a vector byte by byte).
inline void Append(Bytes& to, const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return;
    const std::size_t had = to.size();
    to.resize(had + size);
    std::memcpy(to.data() + had, data, size);
}

// Buffers kept for reuse, so memory stays at what the frames in work need
// at once, and pages once touched are not asked of the system again.
class BufferPool {
public:
    explicit BufferPool(std::size_t capacity) : capacity_(capacity) {}
    Bytes Get();
    void Put(Bytes buffer);

private:
    std::size_t capacity_;
    std::mutex mutex_;
    std::vector<Bytes> free_;
};

// Compresses everything written into checksummed zstd frames, one frame
// per EndFrame(), and writes them in order to `next`.
class FrameCompressor : public ByteSink {
public:
    // `frameBytes`: about the most a frame holds, reserved for each.
    FrameCompressor(ByteSink& next, int zstdLevel, unsigned threads, std::size_t frameBytes);
    ~FrameCompressor() override;
    FrameCompressor(const FrameCompressor&) = delete;
    FrameCompressor& operator=(const FrameCompressor&) = delete;

    // Takes bytes that were read into Room() without copying them.
    void Write(const std::uint8_t* data, std::size_t size) override;
    // Space for `size` bytes at the end of the frame being gathered, so a
    // file can be read straight into it; valid until the next call.
    std::uint8_t* Room(std::size_t size);
    // Ends the current frame; the next write starts another.
    void EndFrame();
    // Ends the frame and writes every frame still being compressed.
    void Finish() override;

    // Contexts and buffers kept for reuse.
    struct Reuse {
        explicit Reuse(std::size_t capacity) : buffers(capacity) {}
        ZSTD_CCtx* GetContext();
        void Put(ZSTD_CCtx* ctx);
        Bytes GetBuffer() { return buffers.Get(); }
        void Put(Bytes buffer) { buffers.Put(std::move(buffer)); }
        ~Reuse();
        int level = 0;
        std::mutex mutex;
        std::vector<ZSTD_CCtx*> contexts;
        BufferPool buffers;
    };

private:
    void WriteOut(std::unique_ptr<OrderedWork::Item> item);

    ByteSink& next_;
    Reuse reuse_;
    Bytes frame_;          // tar bytes of the frame being gathered
    std::size_t room_ = 0; // where the space Room() gave starts in frame_
    bool roomGiven_ = false;
    OrderedWork work_; // after reuse_: its threads end first
};

} // namespace qzm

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
