#define ZSTD_STATIC_LINKING_ONLY
#include "archiver/frame_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <zstd_errors.h>

namespace qzm {

namespace {

// Read in steps of this size while looking for a frame's end.
constexpr std::size_t kReadStep = 128 * 1024;
// Frames larger than these are read sequentially, in steps, as on one
// thread: the frames this program writes hold a little over 4 MiB;
// others' may hold whole files, or claim 16 MiB each to make a reader
// hold many such at once.
constexpr unsigned long long kMostPlain = 8u << 20;
constexpr std::size_t kMostPacked = ZSTD_COMPRESSBOUND(kMostPlain);
// What frames decoded ahead may keep, whatever the number of threads: two
// or three of this program's frames, or one of the largest taken.
constexpr std::size_t kFrameBudget = 24u << 20;
// Buffers fit the frames this program writes; larger ones grow.
constexpr std::size_t kBufferBytes = ZSTD_COMPRESSBOUND(4u << 20) + kReadStep;
// Small frames are decoded together up to this many tar bytes, or this
// many frames (whose notes the batch keeps too): a few milliseconds of
// work for a worker, worth handing over.
constexpr std::size_t kBatchPlain = 1u << 20;
constexpr std::size_t kMostParts = 8192;
// Nor do a batch's compressed bytes exceed what its tar bytes may take.
// Its buffers are this large: under the size of a huge page, so each
// holds only the pages it fills.
constexpr std::size_t kBatchPacked = ZSTD_COMPRESSBOUND(kBatchPlain);

} // namespace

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

bool FramePools::Keep(std::size_t bytes, bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto fits = [&] { return kept_ == 0 || kept_ + bytes <= budget_; };
    if (wait)
        released_.wait(lock, fits);
    if (!fits())
        return false;
    kept_ += bytes;
    mostKept_ = std::max(mostKept_, kept_);
    return true;
}

void FramePools::Release(std::size_t bytes) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        kept_ -= std::min(kept_, bytes);
    }
    released_.notify_all();
}

std::size_t FramePools::MostKept() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return mostKept_;
}

FrameReader::Frame::~Frame() {
    Pool().Put(std::move(packed));
    Pool().Put(std::move(plain));
    pools_->Release(kept);
}

std::size_t FrameReader::Frame::Cost() const {
    // The buffer its worker decodes into comes from the pool once it
    // starts, at least the pool's size.
    const std::size_t plainBytes = std::max(parts.back().plainEnd, small ? kBatchPacked : kBufferBytes);
    return std::max(plainBytes, packed.capacity()) + parts.capacity() * sizeof(Part);
}

void FrameReader::Frame::Run() {
    if (rest)
        return;
    struct Lent {
        DecoderPool& pool;
        ZSTD_DCtx* ctx;
        ~Lent() { pool.Put(ctx); }
        ZSTD_DCtx* get() const { return ctx; }
    } const ctx{pools_->decoders, pools_->decoders.Get()};
    plain = Pool().Get();
    plain.resize(parts.back().plainEnd);
    std::size_t packedFrom = 0;
    std::size_t plainFrom = 0;
    for (; good < parts.size(); ++good) {
        const Part& part = parts[good];
        const std::size_t rc = ZSTD_decompressDCtx(ctx.get(), plain.data() + plainFrom, part.plainEnd - plainFrom,
                                                   packed.data() + packedFrom, part.packedEnd - packedFrom);
        if (ZSTD_isError(rc) || rc != part.plainEnd - plainFrom) {
            error = ZSTD_isError(rc) ? ZSTD_getErrorName(rc) : "Frame size does not match its contents";
            break;
        }
        packedFrom = part.packedEnd;
        plainFrom = part.plainEnd;
    }
    if (good == parts.size()) {
        Pool().Put(std::move(packed));
        packed.clear();
        return;
    }
    // Decode the frame that failed again step by step to learn how far its
    // bytes were good, as the sequential reader would have handed them on:
    // zstd reports a failure without the output of the call that found it.
    const Part& part = parts[good];
    ZSTD_DCtx_reset(ctx.get(), ZSTD_reset_session_only);
    ZSTD_inBuffer in{packed.data() + packedFrom, 0, 0};
    ZSTD_outBuffer out{plain.data() + plainFrom, part.plainEnd - plainFrom, 0};
    const std::size_t packedSize = part.packedEnd - packedFrom;
    for (;;) {
        const std::size_t before = in.pos + out.pos;
        in.size = std::min(packedSize, in.pos + kReadStep);
        const std::size_t step = ZSTD_decompressStream(ctx.get(), &out, &in);
        if (ZSTD_isError(step)) {
            error = ZSTD_getErrorName(step);
            break;
        }
        if (step == 0 || in.pos + out.pos == before)
            break;
    }
    plain.resize(plainFrom + out.pos);
}

FrameReader::FrameReader(Pull pull, unsigned threads, Bytes read, std::uint64_t offset)
    : pull_(std::move(pull)),
      pools_(std::make_shared<FramePools>(kBufferBytes, kBatchPacked, kFrameBudget)),
      raw_(std::move(read)),
      offset_(offset),
      work_(threads, threads <= 1 ? 1 : std::size_t{threads} + 1) {}

FrameReader::~FrameReader() = default;

std::unique_ptr<FrameReader::Frame> FrameReader::Next() {
    // Batches are handed on while the budget has room for them; with none
    // decoding, the next waits for room (frames still being written go).
    while (!work_.Full() && (ready_ || SplitOne())) {
        if (!ready_->rest) {
            const std::size_t cost = ready_->Cost();
            if (!pools_->Keep(cost, work_.Empty()))
                break;
            ready_->kept = cost;
            ++handed_.batches;
        }
        work_.Give(std::move(ready_));
        handed_.mostAtOnce = std::max(handed_.mostAtOnce, ++atOnce_);
    }
    auto taken = std::unique_ptr<Frame>(static_cast<Frame*>(work_.Take().release()));
    if (taken)
        --atOnce_;
    return taken;
}

FrameReader::Handed FrameReader::Statistics() const {
    Handed h = handed_;
    h.mostKept = pools_->MostKept();
    return h;
}

bool FrameReader::SplitOne() {
    if (stopped_)
        return false;
    std::unique_ptr<Frame> batch;
    std::size_t at = 0; // where the frames taken into the batch end in raw_
    for (;;) {
        // Whole frames that are read already join the batch while they fit.
        while (at < raw_.size()) {
            const std::uint8_t* frame = raw_.data() + at;
            const std::size_t size = ZSTD_findFrameCompressedSize(frame, raw_.size() - at);
            if (ZSTD_isError(size)) {
                if (ZSTD_getErrorCode(size) == ZSTD_error_srcSize_wrong && raw_.size() - at <= kMostPacked) {
                    // Cut off by the end of what was read: read on, unless
                    // the batch could not take it, by its size or by what
                    // its header says.
                    const unsigned long long plain = ZSTD_getFrameContentSize(frame, raw_.size() - at);
                    if (batch &&
                        (raw_.size() > kBatchPacked ||
                         (plain != ZSTD_CONTENTSIZE_ERROR &&
                          (plain == ZSTD_CONTENTSIZE_UNKNOWN || batch->parts.back().plainEnd + plain > kBatchPlain)))) {
                        Ready(std::move(batch), at);
                        return true;
                    }
                    break;
                }
                // No frame: what came before goes on, this is the rest's.
                if (batch)
                    Ready(std::move(batch), at);
                else
                    Rest(nullptr);
                return true;
            }
            const unsigned long long plain = ZSTD_getFrameContentSize(frame, size);
            if (plain == ZSTD_CONTENTSIZE_UNKNOWN || plain == ZSTD_CONTENTSIZE_ERROR || plain > kMostPlain) {
                if (batch)
                    Ready(std::move(batch), at);
                else
                    Rest(nullptr);
                return true;
            }
            const std::size_t plainFrom = batch ? batch->parts.back().plainEnd : 0;
            if (batch &&
                (plainFrom + plain > kBatchPlain || at + size > kBatchPacked || batch->parts.size() >= kMostParts)) {
                Ready(std::move(batch), at);
                return true;
            }
            if (!batch) {
                batch = std::make_unique<Frame>(pools_);
                batch->parts.reserve(std::min<std::size_t>(kMostParts, 64));
            }
            Part part;
            ZSTD_frameHeader header{};
            if (ZSTD_getFrameHeader(&header, frame, size) == 0 && header.frameType == ZSTD_frame) {
                part.counted = true;
                part.checked = header.checksumFlag != 0;
            }
            at += size;
            part.end = offset_ + at;
            part.packedEnd = at;
            part.plainEnd = plainFrom + static_cast<std::size_t>(plain);
            batch->parts.push_back(part);
            if (part.plainEnd >= kBatchPlain) {
                Ready(std::move(batch), at);
                return true;
            }
        }
        if (eof_ || failed_) {
            if (batch) {
                Ready(std::move(batch), at);
                return true;
            }
            if (raw_.empty() && !failed_) {
                stopped_ = true;
                return false;
            }
            Rest(std::exchange(failed_, nullptr));
            return true;
        }
        const std::size_t had = raw_.size();
        raw_.resize(had + kReadStep);
        std::size_t got = 0;
        try {
            got = pull_(raw_.data() + had, kReadStep);
        } catch (...) {
            // Due once the frames read before it are handed on.
            failed_ = std::current_exception();
        }
        raw_.resize(had + got);
        eof_ = !failed_ && got == 0;
    }
}

void FrameReader::Ready(std::unique_ptr<Frame> batch, std::size_t size) {
    const std::size_t plainSize = batch->parts.back().plainEnd;
    batch->small = size <= kBatchPacked && plainSize <= kBatchPlain;
    if (batch->small) {
        // Small frames are copied out of the buffer they were read into,
        // which stays for reading on: a batch holds buffers its size.
        batch->packed = pools_->small.Get();
        Append(batch->packed, raw_.data(), size);
        std::memmove(raw_.data(), raw_.data() + size, raw_.size() - size);
        raw_.resize(raw_.size() - size);
    } else {
        // A large frame keeps the buffer it was read into; only the bytes
        // read past its end move to another.
        Bytes next = pools_->buffers.Get();
        Append(next, raw_.data() + size, raw_.size() - size);
        raw_.resize(size);
        batch->packed = std::move(raw_);
        raw_ = std::move(next);
    }
    offset_ += size;
    batch->end = offset_;
    batch->packedSize = size;
    ready_ = std::move(batch);
}

void FrameReader::Rest(std::exception_ptr failure) {
    auto frame = std::make_unique<Frame>(pools_);
    frame->rest = true;
    frame->packed = std::move(raw_);
    frame->failure = std::move(failure);
    raw_.clear();
    stopped_ = true;
    ready_ = std::move(frame);
}

} // namespace qzm
