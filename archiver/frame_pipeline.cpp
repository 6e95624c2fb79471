/*
 * Turns the tar bytes written to FrameCompressor into checksummed zstd frames on worker threads
 * and writes them to `next` in the order the frames were ended. Bytes gather in frame_, either
 * copied by Write() or read straight into space from Room(). EndFrame() hands the gathered buffer
 * to OrderedWork as a CompressFrame item. Compression contexts and buffers are shared with the
 * workers through Reuse under a mutex, and they go back to Reuse once used.
 */
#define ZSTD_STATIC_LINKING_ONLY
#include "archiver/frame_pipeline.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qzm {

namespace {

// Passes a size through; on a zstd error it throws Failure with `what` followed by zstd's name for
// the error.
std::size_t CheckZstd(std::size_t rc, const char* what) {
    if (ZSTD_isError(rc))
        throw Failure(std::string(what) + ZSTD_getErrorName(rc) + ".");
    return rc;
}

// One frame: its tar bytes in, the compressed frame out.
class CompressFrame : public OrderedWork::Item {
public:
    CompressFrame(FrameCompressor::Reuse& reuse, Bytes plain) : reuse_(reuse), plain_(std::move(plain)) {}
    // Put() ignores buffers without capacity, such as plain_ once Run() has given it back.
    ~CompressFrame() override {
        reuse_.Put(std::move(plain_));
        reuse_.Put(std::move(packed_));
    }
    CompressFrame(const CompressFrame&) = delete;
    CompressFrame& operator=(const CompressFrame&) = delete;

    void Run() override {
        packed_ = reuse_.GetBuffer();
        // With room for the bound, compression cannot run out of space, and the buffer is cut down
        // to the real size `n` afterwards.
        packed_.resize(ZSTD_compressBound(plain_.size()));
        ZSTD_CCtx* ctx = reuse_.GetContext();
        const std::size_t n = ZSTD_compress2(ctx, packed_.data(), packed_.size(), plain_.data(), plain_.size());
        // The context goes back before the check, so a failed frame does not take it out of the
        // pool.
        reuse_.Put(ctx);
        CheckZstd(n, "Compression failed: ");
        packed_.resize(n);
        // The tar bytes are no longer needed while the frame waits its turn.
        reuse_.Put(std::move(plain_));
    }

    const Bytes& Packed() const { return packed_; }

private:
    FrameCompressor::Reuse& reuse_;
    Bytes plain_;
    Bytes packed_;
};

} // namespace

// A new context is made only when none is free, so there is about one per frame being compressed
// at once; each gets the level and a checksum.
ZSTD_CCtx* FrameCompressor::Reuse::GetContext() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!contexts.empty()) {
            ZSTD_CCtx* ctx = contexts.back();
            contexts.pop_back();
            return ctx;
        }
    }
    ZSTD_CCtx* ctx = ZSTD_createCCtx();
    if (!ctx)
        throw Failure("Out of memory.");
    if (ZSTD_isError(ZSTD_CCtx_setParameter(ctx, ZSTD_c_compressionLevel, level)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(ctx, ZSTD_c_checksumFlag, 1))) {
        ZSTD_freeCCtx(ctx);
        throw Failure("Compression failed: the compression level was not accepted.");
    }
    return ctx;
}

void FrameCompressor::Reuse::Put(ZSTD_CCtx* ctx) {
    const std::lock_guard<std::mutex> lock(mutex);
    contexts.push_back(ctx);
}

Bytes BufferPool::Get() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!free_.empty()) {
            Bytes b = std::move(free_.back());
            free_.pop_back();
            return b;
        }
    }
    Bytes b;
    b.reserve(capacity_);
    return b;
}

// clear() keeps the capacity, so a reused buffer needs no new allocation.
void BufferPool::Put(Bytes buffer) {
    if (buffer.capacity() == 0)
        return;
    buffer.clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(std::move(buffer));
}

FrameCompressor::Reuse::~Reuse() {
    for (ZSTD_CCtx* ctx : contexts)
        ZSTD_freeCCtx(ctx);
}

// One frame waits beside those the workers compress, so the reading
// thread goes on while they work.
FrameCompressor::FrameCompressor(ByteSink& next, int zstdLevel, unsigned threads, std::size_t frameBytes)
    : next_(next), reuse_(ZSTD_compressBound(frameBytes)), work_(threads, threads <= 1 ? 1 : std::size_t{threads} + 1) {
    reuse_.level = zstdLevel;
    frame_ = reuse_.GetBuffer();
}

FrameCompressor::~FrameCompressor() = default;

void FrameCompressor::Write(const std::uint8_t* data, std::size_t size) {
    if (roomGiven_) {
        roomGiven_ = false;
        // Example: room_ 100 and Room(50) make the size 150; Write(frame_.data() + 100, 30) then
        // leaves 130.
        if (data == frame_.data() + room_ && size <= frame_.size() - room_) {
            frame_.resize(room_ + size); // read in place already
            return;
        }
        // Other bytes came first: the room's are dropped, and these kept
        // aside in case they lie in it.
        Bytes copy;
        Append(copy, data, size);
        frame_.resize(room_);
        Append(frame_, copy.data(), copy.size());
        return;
    }
    Append(frame_, data, size);
}

std::uint8_t* FrameCompressor::Room(std::size_t size) {
    // Space given earlier and never written is dropped first.
    if (roomGiven_)
        frame_.resize(room_);
    room_ = frame_.size();
    frame_.resize(room_ + size);
    roomGiven_ = true;
    return frame_.data() + room_;
}

void FrameCompressor::EndFrame() {
    // Space that was never filled must not be compressed as tar bytes.
    if (roomGiven_) {
        frame_.resize(room_);
        roomGiven_ = false;
    }
    if (frame_.empty())
        return;
    // While the queue is full, it blocks on the oldest frame and writes it. After handing over the
    // new frame, it writes only the frames already finished, in order.
    while (work_.Full())
        WriteOut(work_.Take());
    work_.Give(std::make_unique<CompressFrame>(reuse_, std::move(frame_)));
    while (auto done = work_.TakeReady())
        WriteOut(std::move(done));
    // frame_ was moved into the item, so the next frame needs a buffer.
    frame_ = reuse_.GetBuffer();
}

void FrameCompressor::Finish() {
    EndFrame();
    // Take() blocks until each frame in the queue is done, and returns null once the queue is
    // empty.
    while (auto done = work_.Take())
        WriteOut(std::move(done));
}

void FrameCompressor::WriteOut(std::unique_ptr<OrderedWork::Item> item) {
    // work_ only ever receives CompressFrame items, from EndFrame(), so the cast holds.
    const auto& packed = static_cast<CompressFrame&>(*item).Packed();
    next_.Write(packed.data(), packed.size());
}

} // namespace qzm
