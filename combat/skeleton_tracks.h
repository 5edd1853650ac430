#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_data.h"

namespace slowshot {

/// The track operations BaseSkeleton and BaseSkeletonGraphic share. An animation is addressed by its
/// id, an index into the owner's animation list; an id outside the list (`None` is -1) or an
/// empty slot plays nothing, so a state without an animation of its own is harmless.
class SkeletonTracks {
public:
    /// The animation name at `id`, or null for an id outside `animAssets` or an empty slot.
    static const std::string* AnimAt(const std::vector<std::string>& animAssets, int id);

    /// Plays the animation at `id` on `track` now. Null when nothing was played.
    static std::shared_ptr<engine::TrackEntry> Play(engine::AnimationState* state,
                                                    const std::vector<std::string>& animAssets, int id,
                                                    int track, bool loop);
    /// As Play, then the entry fades in over `mixDuration` seconds.
    static std::shared_ptr<engine::TrackEntry> Play(engine::AnimationState* state,
                                                    const std::vector<std::string>& animAssets, int id,
                                                    int track, bool loop, float mixDuration);
    /// Queues the animation at `id` behind what `track` plays; `delay` as AnimationState::AddAnimation.
    static std::shared_ptr<engine::TrackEntry> Add(engine::AnimationState* state,
                                                   const std::vector<std::string>& animAssets, int id,
                                                   int track, bool loop, float delay);

    /// Logs every name of `animAssets` that `data` has no animation for, one line each, naming
    /// the skeleton file, the owner and the slot. Returns how many.
    static int ReportMissing(const engine::SkeletonData& data, const std::vector<std::string>& animAssets,
                             std::string_view owner);
};

}  // namespace slowshot
