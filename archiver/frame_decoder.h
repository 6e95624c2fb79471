// The tar stream out of an archive's zstd frames, for the archive reader.
// Frames are decoded ahead on workers (FrameReader) while that pays, and
// in order on the caller's thread once the stream shows anything only the
// sequential way names exactly. Either way it counts the frames, notes
// those without a checksum, and knows how many of the bytes handed out
// lie in frames that verified.
#pragma once

#include "archiver/frame_reader.h"
#include "archiver/volumes.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include <zstd.h>

namespace qzm {

class FrameDecoder {
public:
    using Pull = std::function<std::size_t(std::uint8_t*, std::size_t)>;

    // `pull` gives the compressed stream; `volumes` says where each volume
    // starts, so that bytes after the last complete frame can be named as
    // a volume left from another archive (not for `sealed` streams, whose
    // seal names that itself). Decodes ahead when `threads` is above 1.
    FrameDecoder(Pull pull, const VolumeReader& volumes, bool sealed, unsigned threads);
    ~FrameDecoder();
    FrameDecoder(const FrameDecoder&) = delete;
    FrameDecoder& operator=(const FrameDecoder&) = delete;

    // Decodes into `out`, never past the end of a frame; 0 at the end.
    std::size_t Decode(std::uint8_t* out, std::size_t size);
    // All a frame decoded ahead still holds, without a copy: `at` points at
    // it until the next call. 0 when nothing is decoded ahead (any more):
    // Decode() then gives the rest.
    std::size_t Ahead(const std::uint8_t*& at);
    // A share of the frame decoded ahead that holds the `size` bytes at
    // `data`; null when they lie elsewhere.
    std::shared_ptr<const void> Holder(const std::uint8_t* data, std::size_t size) const;
    // The memory such a share keeps alive: the decoded frame's buffers.
    std::size_t HeldBytes() const;

    // Tar bytes handed out so far, and how many of the first ones lie in
    // frames whose checksum matched.
    std::uint64_t Produced() const { return produced_; }
    std::uint64_t Verified() const { return verified_; }
    // Compressed bytes decoded so far, and the tar bytes a frame decoded
    // ahead holds that were not handed out yet.
    std::uint64_t PackedUsed() const { return packedUsed_; }
    std::uint64_t HeldAhead() const;

    // The numbers (from 1) of the frames read so far that carry no
    // checksum, and how many frames were read.
    const std::vector<std::uint64_t>& UncheckedFrames() const { return unchecked_; }
    std::uint64_t Frames() const { return frameCount_; }

    // Why the last failure was no cut-off stream: a volume left from an
    // earlier archive follows, or a whole frame failed its checks.
    bool Stale() const { return stale_; }
    bool FrameDamaged() const { return frameDamaged_; }

private:
    // The compressed bytes for the sequential way: first those the frame
    // reader read and left, then what its last read threw, then `pull_`.
    std::size_t PullPacked(std::uint8_t* data, std::size_t size);
    // Once the first bytes of a frame are in frameHead_: counts it, and
    // notes when it has no checksum.
    void NoteFrame();
    // Decode() from frames decoded ahead; 0 at the end, or once the rest
    // is to be read sequentially. With `out` null nothing is copied: `*at`
    // points at all the current frame still holds.
    std::size_t DecodeAhead(std::uint8_t* out, std::size_t size, const std::uint8_t** at = nullptr);
    // The volume holding the byte before stream offset `end`.
    unsigned VolumeAt(std::uint64_t end) const;
    // From here on, frames are decoded ahead on workers.
    void StartDecodingAhead();

    Pull pull_;
    const VolumeReader& volumes_;
    bool sealed_;
    std::vector<std::uint8_t> packed_; // compressed bytes waiting to be decoded
    std::size_t packedPos_ = 0;
    std::size_t packedSize_ = 0;
    std::unique_ptr<ZSTD_DCtx, std::size_t (*)(ZSTD_DCtx*)> decoder_{nullptr, ZSTD_freeDCtx};
    bool inFrame_ = false;
    bool frameNoted_ = false;
    std::vector<std::uint8_t> frameHead_;
    std::uint64_t frameCount_ = 0;
    std::uint64_t packedUsed_ = 0;
    std::vector<std::uint64_t> unchecked_;
    bool ended_ = false;
    std::uint64_t produced_ = 0;
    std::uint64_t verified_ = 0;
    bool stale_ = false;
    unsigned endVolume_ = 1;                    // the volume in which the last complete frame ended
    unsigned aheadThreads_ = 0;                 // workers to decode frames on, once 1 MiB came whole
    std::unique_ptr<FrameReader> frames_;       // null: one thread, or the rest is read sequentially
    std::shared_ptr<FrameReader::Frame> frame_; // shared with writes still to be done
    std::size_t framePos_ = 0;
    Bytes replay_; // read by the frame reader, to be decoded sequentially
    std::size_t replayPos_ = 0;
    std::exception_ptr deferred_; // what the frame reader's last read threw, due after replay_
    bool frameDamaged_ = false;   // a whole frame failed its checks: nothing was cut short
};

} // namespace qzm
