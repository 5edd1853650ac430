#pragma once

// The counters of allocation_counter.h, for the other source files of a program that includes it once.
namespace testing_support {
inline bool g_countAllocations = false;
inline long g_allocationCount = 0;
}  // namespace testing_support
