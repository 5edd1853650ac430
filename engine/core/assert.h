#pragma once

#include <string_view>

/// SLOWSHOT_ASSERT(condition, message): a rule of the engine that its caller must keep. In Debug
/// and sanitizer builds (no NDEBUG) a broken rule stops the program with file, line and
/// `message`, which names the rule and says what to do instead. Release builds evaluate nothing
/// and keep their forgiving paths.
#ifdef NDEBUG
#define SLOWSHOT_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define SLOWSHOT_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, (message), __FILE__, __LINE__))
#endif

namespace engine {

/// Prints where and which rule was broken, then aborts. Called by SLOWSHOT_ASSERT.
[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace engine
