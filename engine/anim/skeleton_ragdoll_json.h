#pragma once

#include <string>
#include <string_view>

#include "engine/anim/skeleton_data.h"
#include "engine/anim/skeleton_ragdoll_def.h"
#include "engine/core/assets.h"

namespace engine {

/// Reads ragdoll files (format in docs/skeleton-format.md), checking every bone name against the
/// skeleton they are for.
class SkeletonRagdollJson {
public:
    using Result = LoadResult<SkeletonRagdollDef>;

    /// Loads assets/<path>.json ("Skeletons/enemy_ragdoll").
    static Result Load(std::string_view path, const SkeletonData& skeleton);
    static Result Read(std::string_view text, std::string file, const SkeletonData& skeleton);
};

}  // namespace engine
