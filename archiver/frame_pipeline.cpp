#include "frame_pipeline.h"

#include <algorithm>
#include <string>

#include <zstd_errors.h>

namespace qzm {

namespace {

// Read in steps of this size while looking for a frame's end.
constexpr std::size_t kReadStep = 128 * 1024;
// Frames larger than these are read sequentially: the frames this
// program writes hold about 4 MiB, older archives may hold whole files.
constexpr std::size_t kMostPacked = 16u << 20;
constexpr unsigned long long kMostPlain = 16u << 20;
// A frame header is at most this long (zstd's ZSTD_FRAMEHEADERSIZE_MAX).
constexpr std::size_t kHeadBytes = 18;

std::size_t CheckZstd(std::size_t rc, const char* what) {
    if (ZSTD_isError(rc))
        throw Failure(std::string(what) + ZSTD_getErrorName(rc) + ".");
    return rc;
}

// One frame: its tar bytes in, the compressed frame out.
class CompressFrame : public OrderedWork::Item {
public:
    CompressFrame(FrameCompressor::Reuse& reuse, Bytes plain) : reuse_(reuse), plain_(std::move(plain)) {}
    ~CompressFrame() override {
        reuse_.Put(std::move(plain_));
        reuse_.Put(std::move(packed_));
    }
    CompressFrame(const CompressFrame&) = delete;
    CompressFrame& operator=(const CompressFrame&) = delete;

    void Run() override {
        packed_ = reuse_.GetBuffer();
        packed_.resize(ZSTD_compressBound(plain_.size()));
        ZSTD_CCtx* ctx = reuse_.GetContext();
        const std::size_t n = ZSTD_compress2(ctx, packed_.data(), packed_.size(), plain_.data(), plain_.size());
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
    if (roomGiven_)
        frame_.resize(room_);
    room_ = frame_.size();
    frame_.resize(room_ + size);
    roomGiven_ = true;
    return frame_.data() + room_;
}

void FrameCompressor::EndFrame() {
    if (roomGiven_) {
        frame_.resize(room_);
        roomGiven_ = false;
    }
    if (frame_.empty())
        return;
    while (work_.Full())
        WriteOut(work_.Take());
    work_.Give(std::make_unique<CompressFrame>(reuse_, std::move(frame_)));
    while (auto done = work_.TakeReady())
        WriteOut(std::move(done));
    frame_ = reuse_.GetBuffer();
}

void FrameCompressor::Finish() {
    EndFrame();
    while (auto done = work_.Take())
        WriteOut(std::move(done));
}

void FrameCompressor::WriteOut(std::unique_ptr<OrderedWork::Item> item) {
    const auto& packed = static_cast<CompressFrame&>(*item).Packed();
    next_.Write(packed.data(), packed.size());
}

} // namespace qzm

namespace qzm {

DecoderPool::~DecoderPool() {
    for (ZSTD_DCtx* ctx : free_)
        ZSTD_freeDCtx(ctx);
}

ZSTD_DCtx* DecoderPool::Get() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!free_.empty()) {
            ZSTD_DCtx* ctx = free_.back();
            free_.pop_back();
            return ctx;
        }
    }
    ZSTD_DCtx* ctx = ZSTD_createDCtx();
    if (!ctx)
        throw Failure("Out of memory.");
    return ctx;
}

void DecoderPool::Put(ZSTD_DCtx* ctx) {
    // A decoder that stopped at a fault starts the next frame afresh.
    ZSTD_DCtx_reset(ctx, ZSTD_reset_session_only);
    const std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(ctx);
}

FrameReader::Frame::~Frame() {
    pools_->buffers.Put(std::move(packed));
    pools_->buffers.Put(std::move(plain));
}

void FrameReader::Frame::Run() {
    if (rest)
        return;
    const unsigned long long size = ZSTD_getFrameContentSize(packed.data(), packed.size());
    plain = pools_->buffers.Get();
    plain.resize(static_cast<std::size_t>(size));
    struct Lent {
        DecoderPool& pool;
        ZSTD_DCtx* ctx;
        ~Lent() { pool.Put(ctx); }
        ZSTD_DCtx* get() const { return ctx; }
    } const ctx{pools_->decoders, pools_->decoders.Get()};
    const std::size_t rc = ZSTD_decompressDCtx(ctx.get(), plain.data(), plain.size(), packed.data(), packed.size());
    if (!ZSTD_isError(rc) && rc == plain.size()) {
        pools_->buffers.Put(std::move(packed));
        packed.clear();
        return;
    }
    // Decode again step by step to learn how far the bytes were good, as
    // the sequential reader would have handed them on.
    error = ZSTD_isError(rc) ? ZSTD_getErrorName(rc) : "Frame size does not match its contents";
    ZSTD_DCtx_reset(ctx.get(), ZSTD_reset_session_only);
    // In steps as the sequential reader reads: zstd reports a failure
    // without the output of the call that found it.
    ZSTD_inBuffer in{packed.data(), 0, 0};
    ZSTD_outBuffer out{plain.data(), plain.size(), 0};
    for (;;) {
        const std::size_t before = in.pos + out.pos;
        in.size = std::min(packed.size(), in.pos + kReadStep);
        const std::size_t step = ZSTD_decompressStream(ctx.get(), &out, &in);
        if (ZSTD_isError(step)) {
            error = ZSTD_getErrorName(step);
            break;
        }
        if (step == 0 || in.pos + out.pos == before)
            break;
    }
    plain.resize(out.pos);
}

// Buffers fit the frames this program writes; larger ones grow.
FrameReader::FrameReader(Pull pull, unsigned threads)
    : pull_(std::move(pull)),
      pools_(std::make_shared<FramePools>(ZSTD_compressBound(4u << 20) + kReadStep)),
      work_(threads, threads <= 1 ? 1 : std::size_t{threads} + 1) {}

FrameReader::~FrameReader() = default;

std::unique_ptr<FrameReader::Frame> FrameReader::Next() {
    while (!stopped_ && !work_.Full())
        SplitOne();
    return std::unique_ptr<Frame>(static_cast<Frame*>(work_.Take().release()));
}

void FrameReader::SplitOne() {
    for (;;) {
        if (!raw_.empty()) {
            const std::size_t size = ZSTD_findFrameCompressedSize(raw_.data(), raw_.size());
            if (!ZSTD_isError(size)) {
                const unsigned long long plain = ZSTD_getFrameContentSize(raw_.data(), size);
                if (plain == ZSTD_CONTENTSIZE_UNKNOWN || plain == ZSTD_CONTENTSIZE_ERROR || plain > kMostPlain)
                    return Rest(nullptr);
                auto frame = std::make_unique<Frame>(pools_);
                frame->head.assign(raw_.begin(),
                                   raw_.begin() + static_cast<std::ptrdiff_t>(std::min(size, kHeadBytes)));
                // The frame keeps the buffer it was read into; only the
                // bytes read past its end move to another.
                Bytes next = pools_->buffers.Get();
                Append(next, raw_.data() + size, raw_.size() - size);
                raw_.resize(size);
                frame->packed = std::move(raw_);
                raw_ = std::move(next);
                offset_ += size;
                frame->end = offset_;
                frame->packedSize = size;
                work_.Give(std::move(frame));
                return;
            }
            if (ZSTD_getErrorCode(size) != ZSTD_error_srcSize_wrong || raw_.size() > kMostPacked)
                return Rest(nullptr);
        }
        if (eof_) {
            if (raw_.empty())
                stopped_ = true;
            else
                Rest(nullptr);
            return;
        }
        const std::size_t had = raw_.size();
        raw_.resize(had + kReadStep);
        std::size_t got = 0;
        try {
            got = pull_(raw_.data() + had, kReadStep);
        } catch (...) {
            raw_.resize(had);
            return Rest(std::current_exception());
        }
        raw_.resize(had + got);
        eof_ = got == 0;
    }
}

void FrameReader::Rest(std::exception_ptr failure) {
    auto frame = std::make_unique<Frame>(pools_);
    frame->rest = true;
    frame->packed = std::move(raw_);
    frame->failure = std::move(failure);
    raw_.clear();
    stopped_ = true;
    work_.Give(std::move(frame));
}

} // namespace qzm
