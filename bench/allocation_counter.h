#pragma once

// Counts every heap allocation of the program through a replaced global operator new. The
// replacement is program-wide: include this header in exactly one source file of a benchmark.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<long> gAllocations{0};
}  // namespace bench_support

// malloc and free keep the pair matched (GCC cannot see that).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench_support::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
