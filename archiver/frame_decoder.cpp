#define ZSTD_STATIC_LINKING_ONLY
#include "archiver/frame_decoder.h"

#include "archiver/utf8_path.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qzm {

namespace {

// Once this many tar bytes came in whole frames, the archive is worth
// decoding on workers: large frames one by one, small ones in batches.
constexpr std::uint64_t kAheadFrom = 1u << 20;

// A frame decoded ahead is handed on in pieces of this size, as large as
// the sequential way decodes at once. Handed on whole, a file's bytes went
// to the disk in writes of up to 4 MiB each, and the kernel's copy of such
// writes into its cache ran at half the speed of the same bytes in pieces
// this size (on 2 threads, 0.31 s against 0.15 s for 165 MB).
constexpr std::size_t kHandedAtOnce = 256u << 10;

} // namespace

FrameDecoder::FrameDecoder(Pull pull, const VolumeReader& volumes, bool sealed, unsigned threads)
    : pull_(std::move(pull)), volumes_(volumes), sealed_(sealed), packed_(ZSTD_DStreamInSize()) {
    decoder_.reset(ZSTD_createDCtx());
    if (!decoder_)
        throw Failure("Out of memory.");
    // Frames are decoded ahead on workers once one has shown to be worth
    // it (StartDecodingAhead()).
    aheadThreads_ = threads > 1 ? threads : 0;
}

// Decoding on workers pays for its handoffs and its fresh buffers only
// once there is enough to decode: a small archive is done sooner on one
// thread. The frame reader starts with the compressed bytes read and not
// decoded.
void FrameDecoder::StartDecodingAhead() {
    Bytes read;
    Append(read, packed_.data() + packedPos_, packedSize_ - packedPos_);
    packedPos_ = packedSize_;
    frames_ = std::make_unique<FrameReader>(pull_, aheadThreads_, std::move(read), packedUsed_);
    aheadThreads_ = 0;
}

FrameDecoder::~FrameDecoder() = default;

std::size_t FrameDecoder::PullPacked(std::uint8_t* data, std::size_t size) {
    if (replayPos_ < replay_.size()) {
        const std::size_t n = std::min(size, replay_.size() - replayPos_);
        std::memcpy(data, replay_.data() + replayPos_, n);
        replayPos_ += n;
        return n;
    }
    if (deferred_) {
        const std::exception_ptr e = deferred_;
        deferred_ = nullptr;
        std::rethrow_exception(e);
    }
    return pull_(data, size);
}

void FrameDecoder::NoteFrame() {
    frameNoted_ = true;
    ZSTD_frameHeader header{};
    // Anything but a complete header is left to the decoder to report.
    if (ZSTD_getFrameHeader(&header, frameHead_.data(), frameHead_.size()) != 0 || header.frameType != ZSTD_frame)
        return;
    ++frameCount_;
    if (!header.checksumFlag)
        unchecked_.push_back(frameCount_);
}

unsigned FrameDecoder::VolumeAt(std::uint64_t end) const {
    const auto& starts = volumes_.Starts();
    return 1 +
           static_cast<unsigned>(std::count_if(starts.begin(), starts.end(), [&](std::uint64_t s) { return s < end; }));
}

std::size_t FrameDecoder::Ahead(const std::uint8_t*& at) { return frames_ ? DecodeAhead(nullptr, 0, &at) : 0; }

std::size_t FrameDecoder::DecodeAhead(std::uint8_t* out, std::size_t size, const std::uint8_t** at) {
    while (frames_) {
        if (!frame_) {
            frame_ = frames_->Next();
            framePos_ = 0;
            if (!frame_) {
                ended_ = true;
                frames_.reset();
                return 0;
            }
            if (frame_->rest) {
                // From here on the sequential way, starting with what was read.
                replay_ = std::move(frame_->packed);
                replayPos_ = 0;
                deferred_ = frame_->failure;
                frame_.reset();
                frames_.reset();
                return 0;
            }
            // The frames of the batch, up to one that failed, as the
            // sequential way would have met them.
            const auto& parts = frame_->parts;
            const std::size_t met = frame_->error.empty() ? parts.size() : frame_->good + 1;
            for (std::size_t i = 0; i < met; ++i)
                if (parts[i].counted) {
                    ++frameCount_;
                    if (!parts[i].checked)
                        unchecked_.push_back(frameCount_);
                }
            packedUsed_ += frame_->packedSize;
            // The frames that verified did so before any of them is handed on.
            if (frame_->good > 0) {
                verified_ = produced_ + parts[frame_->good - 1].plainEnd;
                endVolume_ = VolumeAt(parts[frame_->good - 1].end);
            }
        }
        const std::size_t left = frame_->plain.size() - framePos_;
        const std::size_t n = std::min(out ? size : kHandedAtOnce, left);
        if (n > 0) {
            if (out)
                std::memcpy(out, frame_->plain.data() + framePos_, n);
            else
                *at = frame_->plain.data() + framePos_;
            framePos_ += n;
            produced_ += n;
            return n;
        }
        if (!frame_->error.empty()) {
            frameDamaged_ = true;
            throw Failure("The archive is damaged: " + frame_->error + ".");
        }
        frame_.reset();
    }
    return 0;
}

std::size_t FrameDecoder::Decode(std::uint8_t* out, std::size_t size) {
    if (frames_) {
        const std::size_t n = DecodeAhead(out, size);
        if (n > 0 || ended_)
            return n;
    }
    while (!ended_) {
        if (packedPos_ == packedSize_) {
            packedSize_ = PullPacked(packed_.data(), packed_.size());
            packedPos_ = 0;
            if (packedSize_ == 0) {
                ended_ = true;
                if (inFrame_)
                    throw Failure("The archive ends early.");
                break;
            }
        }
        const std::size_t from = packedPos_;
        ZSTD_inBuffer in{packed_.data(), packedSize_, packedPos_};
        ZSTD_outBuffer o{out, size, 0};
        const std::size_t rc = ZSTD_decompressStream(decoder_.get(), &o, &in);
        packedPos_ = in.pos;
        packedUsed_ += in.pos - from;
        // The first bytes of each frame, as the decoder takes them: its
        // header says whether it carries a checksum.
        if (!ZSTD_isError(rc) && !frameNoted_) {
            const std::size_t n = std::min(ZSTD_FRAMEHEADERSIZE_MAX - frameHead_.size(), in.pos - from);
            frameHead_.insert(frameHead_.end(), packed_.data() + from, packed_.data() + from + n);
            if (frameHead_.size() == ZSTD_FRAMEHEADERSIZE_MAX || rc == 0)
                NoteFrame();
        }
        if (ZSTD_isError(rc)) {
            std::string msg = std::string("The archive is damaged: ") + ZSTD_getErrorName(rc) + ".";
            // Bytes that are no frame at all, after a complete one and in a
            // later volume: a volume left from an earlier, longer archive.
            if (!inFrame_ && !sealed_ && volumes_.Index() > endVolume_) {
                stale_ = true;
                throw Failure("The archive ends in " + Shown(VolumeName(volumes_.First(), endVolume_).filename()) +
                              "; " + Shown(volumes_.Current().filename()) +
                              " follows it but does not belong to it (left from an earlier archive?).");
            }
            throw Failure(msg);
        }
        produced_ += o.pos;
        inFrame_ = rc != 0;
        // 0: the frame is complete and, when it carries one, its checksum matched.
        if (rc == 0) {
            frameNoted_ = false;
            frameHead_.clear();
            verified_ = produced_;
            endVolume_ = volumes_.Index();
            if (aheadThreads_ > 0 && produced_ >= kAheadFrom && replayPos_ >= replay_.size() && !deferred_)
                StartDecodingAhead();
        }
        if (o.pos > 0)
            return o.pos;
        if (frames_)
            return Decode(out, size);
    }
    return 0;
}

std::size_t FrameDecoder::HeldBytes() const {
    return frame_ ? frame_->plain.capacity() + frame_->packed.capacity() +
                        frame_->parts.capacity() * sizeof(FrameReader::Part)
                  : 0;
}

std::shared_ptr<const void> FrameDecoder::Holder(const std::uint8_t* data, std::size_t size) const {
    if (!frame_ || frame_->plain.empty())
        return nullptr;
    const std::uint8_t* begin = frame_->plain.data();
    // Compared as addresses: the bytes may lie in another buffer.
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const auto from = reinterpret_cast<std::uintptr_t>(begin);
    if (at < from || at + size > from + frame_->plain.size())
        return nullptr;
    return {frame_, begin};
}

std::uint64_t FrameDecoder::HeldAhead() const { return frame_ ? frame_->plain.size() - framePos_ : 0; }

} // namespace qzm
