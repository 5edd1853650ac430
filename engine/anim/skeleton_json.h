#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/skeleton_data.h"
#include "engine/core/assets.h"

namespace engine {

/// Reads skeleton files (the format is described in docs/skeleton-format.md). Everything is checked
/// here, once, so that posing and drawing trust what they get.
class SkeletonJson {
public:
    using Result = LoadResult<std::shared_ptr<const SkeletonData>>;

    /// Loads assets/<path>.json ("Skeletons/hero"); a failure names the file and every bad field.
    static Result Load(std::string_view path);
    /// Reads skeleton JSON from `text`; `file` is how messages name it.
    static Result Read(std::string_view text, std::string file);
};

}  // namespace engine
