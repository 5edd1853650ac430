#pragma once

// Counts heap allocations through a replaced global operator new. The replacement is program-wide:
// include this header in exactly one source file of a test or benchmark program.
#include <cstdlib>
#include <new>

#include "tests/support/allocation_count.h"

// malloc and free keep the pair matched (GCC cannot see that when it inlines both).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (testing_support::g_countAllocations) ++testing_support::g_allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
