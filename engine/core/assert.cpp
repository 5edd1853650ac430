#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
    // Straight to stderr: the log's sink may be a test's, or the very thing that broke.
    std::fprintf(stderr, "%s:%d: %.*s\n  (failed: %s)\n", file, line, static_cast<int>(message.size()),
                 message.data(), condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
