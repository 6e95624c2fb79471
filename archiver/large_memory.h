// Memory for the buffers that hold whole frames (several MiB each). A
// buffer filled for the first time costs one page fault per page, and on
// some virtual machines a fault costs 10 µs or more: a few frames in
// flight then cost more than decoding them. Where the system offers large
// pages on request, these buffers ask for them (large_memory_posix.cpp).
#pragma once

#include <cstddef>

namespace qzm {

// Buffers at least this large come from AllocateLarge().
inline constexpr std::size_t kLargeBuffer = 1u << 20;

// Throws std::bad_alloc when there is no memory. FreeLarge() takes the
// size that was asked for.
void* AllocateLarge(std::size_t size);
void FreeLarge(void* p, std::size_t size) noexcept;

} // namespace qzm
