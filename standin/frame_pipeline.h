// The archive's zstd frames made and read on several threads. Frames are
// independent, so each is compressed (or decompressed and verified) on a
// worker while one thread walks, reads and writes files in order. The
// bytes written do not depend on the number of threads: the frame
// boundaries are chosen by the caller, and each frame is compressed alone.
#pragma once

#include "byte_stream.h"
#include "ordered_work.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <zstd.h>

namespace qzm {

// Compresses everything written into checksummed zstd frames, one frame
// per EndFrame(), and writes them in order to `next`.
class FrameCompressor : public ByteSink {
public:
    // `frameBytes`: about the most a frame holds, reserved for each.
    FrameCompressor(ByteSink& next, int zstdLevel, unsigned threads, std::size_t frameBytes);
    ~FrameCompressor() override;
    FrameCompressor(const FrameCompressor&) = delete;
    FrameCompressor& operator=(const FrameCompressor&) = delete;

    void Write(const std::uint8_t* data, std::size_t size) override;
    // Ends the current frame; the next write starts another.
    void EndFrame();
    // Ends the frame and writes every frame still being compressed.
    void Finish() override;

    // Contexts and buffers are kept for reuse, so memory stays at what
    // the frames in work need at once, whatever the allocator does.
    struct Reuse {
        ZSTD_CCtx* GetContext();
        void Put(ZSTD_CCtx* ctx);
        std::vector<std::uint8_t> GetBuffer();
        void Put(std::vector<std::uint8_t> buffer);
        ~Reuse();
        int level = 0;
        std::size_t capacity = 0;
        std::mutex mutex;
        std::vector<ZSTD_CCtx*> contexts;
        std::vector<std::vector<std::uint8_t>> buffers;
    };

private:
    void WriteOut(std::unique_ptr<OrderedWork::Item> item);

    ByteSink& next_;
    Reuse reuse_;
    std::vector<std::uint8_t> frame_; // tar bytes of the frame being gathered
    OrderedWork work_;                // after reuse_: its threads end first
};

} // namespace qzm
