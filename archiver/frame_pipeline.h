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
#include <memory>
#include <mutex>
#include <new>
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
