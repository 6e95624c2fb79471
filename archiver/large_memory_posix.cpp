#include "large_memory.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace qzm {

namespace {

// The size of a transparent huge page on x86-64 and most arm64 systems;
// elsewhere the advice is merely taken for a larger size or ignored.
constexpr std::size_t kHugePage = 2u << 20;

} // namespace

void* AllocateLarge(std::size_t size) {
    // Aligned, so that every whole huge page of the buffer can be one.
    const std::size_t whole = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, whole);
    if (!p)
        throw std::bad_alloc();
    // Only the huge pages the buffer fills: the part past the last whole
    // one stays in small pages, so a buffer just over 4 MiB does not hold
    // 6 MiB once filled. Advice only: without it the buffer still works.
    const std::size_t advised = size / kHugePage * kHugePage;
    if (advised > 0)
        madvise(p, advised, MADV_HUGEPAGE);
    return p;
}

void FreeLarge(void* p, std::size_t) noexcept { std::free(p); }

} // namespace qzm
