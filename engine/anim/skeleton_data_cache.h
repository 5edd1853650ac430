#pragma once

#include <string_view>

#include "engine/anim/skeleton_json.h"

namespace engine {

/// Skeleton files loaded once per path and shared by every skeleton made from them (thirty
/// enemies, one parse). Main thread only. Failures are not kept, so a fixed file loads next time.
class SkeletonDataCache {
public:
    static SkeletonJson::Result Get(std::string_view path);
    /// Forgets every file (live skeletons keep their data).
    static void Clear();
};

}  // namespace engine
