#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/assets.h"

namespace slowshot {

/// A skeleton's animation list, kept in its file under "animAssets": which animation plays for
/// each state of the owning class, by the state's value (the index BaseSkeleton plays by).
struct SkeletonAnimList {
    struct Entry {
        int32_t index = 0;
        std::string state;      ///< the state's name, so the file reads (and is checked) by name
        std::string animation;  ///< empty: the state has no animation of its own
    };
    std::vector<Entry> entries;  ///< by strictly increasing index

    /// Animation names by index, "" for states without one and for indexes not listed: the
    /// `animAssets` of BaseSkeleton.
    std::vector<std::string> AnimAssets() const;
    /// The entry of the state named `state`, or null.
    const Entry* Find(std::string_view state) const;
    /// The entry at `index`, or null.
    const Entry* At(int32_t index) const;

    /// Reads the list from skeleton JSON `text` (`file` names it in messages). Every animation
    /// named must be one of `skeleton`'s; indexes are 0 or more and strictly increasing.
    static engine::LoadResult<SkeletonAnimList> Read(std::string_view text, std::string file,
                                                     const engine::SkeletonData& skeleton);
    /// Reads the list of assets/<path>.json ("Skeletons/player"), once per path and skeleton data.
    static engine::LoadResult<SkeletonAnimList> Load(std::string_view path,
                                                     const engine::SkeletonData& skeleton);
};

}  // namespace slowshot
