#include "large_memory.h"

#include <new>

namespace qzm {

// Large pages on Windows need a privilege users do not hold: plain memory.
void* AllocateLarge(std::size_t size) { return ::operator new(size); }

void FreeLarge(void* p, std::size_t) noexcept { ::operator delete(p); }

} // namespace qzm
