/*
 * Compresses the gathered frame bytes on worker threads through OrderedWork and writes the
 * finished frames, in the order given, to the next sink. A mutex-guarded Reuse pool hands zstd
 * contexts and byte buffers to both the workers and the writing thread. EndFrame moves the
 * gathered buffer into a CompressFrame item, first writing out the oldest frames while the queue
 * is full. Finish ends the last frame and drains the rest. Each item returns its buffers to the
 * pool when it is destroyed.
 */
#include "frame_pipeline.h"

#include <string>

namespace qzm {

namespace {

// Non-error values pass through unchanged; an error becomes a Failure whose message is `what`
// followed by zstd's error name.
std::size_t CheckZstd(std::size_t rc, const char* what) {
    if (ZSTD_isError(rc))
        throw Failure(std::string(what) + ZSTD_getErrorName(rc) + ".");
    return rc;
}

// One frame: its tar bytes in, the compressed frame out.
class CompressFrame : public OrderedWork::Item {
public:
    CompressFrame(FrameCompressor::Reuse& reuse, std::vector<std::uint8_t> plain)
        : reuse_(reuse), plain_(std::move(plain)) {}
    // Both buffers go back to the pool whether Run finished or not; Put skips any vector with no
    // capacity, such as packed_ when Run never ran.
    ~CompressFrame() override {
        reuse_.Put(std::move(plain_));
        reuse_.Put(std::move(packed_));
    }
    CompressFrame(const CompressFrame&) = delete;
    CompressFrame& operator=(const CompressFrame&) = delete;

    void Run() override {
        packed_ = reuse_.GetBuffer();
        // Sized to zstd's worst-case bound, so the one-shot call cannot run out of room. Pool
        // buffers are reserved to the bound for frameBytes, so a frame no larger than that needs
        // no reallocation.
        packed_.resize(ZSTD_compressBound(plain_.size()));
        ZSTD_CCtx* ctx = reuse_.GetContext();
        const std::size_t n = ZSTD_compress2(ctx, packed_.data(), packed_.size(), plain_.data(), plain_.size());
        // The context goes back before the error check, so a failing frame does not lose it.
        reuse_.Put(ctx);
        CheckZstd(n, "Compression failed: ");
        // Shrinks to the real compressed size and keeps the capacity for reuse.
        packed_.resize(n);
        // The tar bytes are no longer needed while the frame waits its turn.
        reuse_.Put(std::move(plain_));
    }

    const std::vector<std::uint8_t>& Packed() const { return packed_; }

private:
    FrameCompressor::Reuse& reuse_;
    std::vector<std::uint8_t> plain_;
    std::vector<std::uint8_t> packed_;
};

} // namespace

// Reuses a pooled context under the lock. Only when none is free does it create one, outside the
// lock, with `level` and a content checksum, so the number of contexts grows only to as many as
// run at once.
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
    // A context whose parameters are refused was never pooled, so it is freed here before
    // throwing.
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

// Pooled buffers come back empty but keep their capacity; a new buffer reserves `capacity`, the
// compress bound of one frame.
std::vector<std::uint8_t> FrameCompressor::Reuse::GetBuffer() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!buffers.empty()) {
            std::vector<std::uint8_t> b = std::move(buffers.back());
            buffers.pop_back();
            return b;
        }
    }
    std::vector<std::uint8_t> b;
    b.reserve(capacity);
    return b;
}

void FrameCompressor::Reuse::Put(std::vector<std::uint8_t> buffer) {
    if (buffer.capacity() == 0)
        return;
    buffer.clear();
    const std::lock_guard<std::mutex> lock(mutex);
    buffers.push_back(std::move(buffer));
}

// Frees only pooled contexts; work_ is declared after reuse_, so its items have returned theirs
// before this runs.
FrameCompressor::Reuse::~Reuse() {
    for (ZSTD_CCtx* ctx : contexts)
        ZSTD_freeCCtx(ctx);
}

// One frame waits beside those the workers compress, so the reading
// thread goes on while they work.
FrameCompressor::FrameCompressor(ByteSink& next, int zstdLevel, unsigned threads, std::size_t frameBytes)
    : next_(next), work_(threads, threads <= 1 ? 1 : std::size_t{threads} + 1) {
    reuse_.level = zstdLevel;
    // Set before the first GetBuffer, so frame_ is already reserved to the full bound.
    reuse_.capacity = ZSTD_compressBound(frameBytes);
    frame_ = reuse_.GetBuffer();
}

FrameCompressor::~FrameCompressor() = default;

void FrameCompressor::Write(const std::uint8_t* data, std::size_t size) {
    frame_.insert(frame_.end(), data, data + size);
}

void FrameCompressor::EndFrame() {
    if (frame_.empty())
        return;
    // With 4 threads the queue holds 5 items; while it is at that limit the oldest frame is
    // awaited and written, which keeps memory bounded.
    while (work_.Full())
        WriteOut(work_.Take());
    work_.Give(std::make_unique<CompressFrame>(reuse_, std::move(frame_)));
    // Writes out each item TakeReady yields until it yields none, so finished frames leave early
    // without blocking the reading thread.
    while (auto done = work_.TakeReady())
        WriteOut(std::move(done));
    // frame_ was moved into the item, so a pooled buffer takes its place.
    frame_ = reuse_.GetBuffer();
}

void FrameCompressor::Finish() {
    EndFrame();
    // Take blocks for each remaining item in order and returns null once the queue is empty.
    while (auto done = work_.Take())
        WriteOut(std::move(done));
}

void FrameCompressor::WriteOut(std::unique_ptr<OrderedWork::Item> item) {
    // Every item given to work_ is a CompressFrame, so this downcast holds.
    const auto& packed = static_cast<CompressFrame&>(*item).Packed();
    next_.Write(packed.data(), packed.size());
}

} // namespace qzm
