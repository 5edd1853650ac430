/*
 * Turns an index into an owner's animation list into a call on an animation state. Playing and
 * queuing both resolve the index through AnimAt first and return null if the name or the state is
 * absent. ReportMissing checks such a list against the skeleton's data. Nothing is stored between
 * calls.
 */
#include "combat/skeleton_tracks.h"

#include "engine/core/log.h"

namespace slowshot {

// The result points into the caller's vector, so it is valid only until that vector changes or is
// destroyed. With three names, ids 0 to 2 can resolve, while -1 and 3 give null.
const std::string* SkeletonTracks::AnimAt(const std::vector<std::string>& animAssets, int id) {
    if (id < 0 || static_cast<size_t>(id) >= animAssets.size()) return nullptr;
    const std::string& name = animAssets[static_cast<size_t>(id)];
    return name.empty() ? nullptr : &name;
}

std::shared_ptr<engine::TrackEntry> SkeletonTracks::Play(engine::AnimationState* state,
                                                         const std::vector<std::string>& animAssets, int id,
                                                         int track, bool loop) {
    const std::string* name = AnimAt(animAssets, id);
    if (!state || !name) return nullptr;
    return state->SetAnimation(track, *name, loop);
}

std::shared_ptr<engine::TrackEntry> SkeletonTracks::Play(engine::AnimationState* state,
                                                         const std::vector<std::string>& animAssets, int id,
                                                         int track, bool loop, float mixDuration) {
    auto entry = Play(state, animAssets, id, track, loop);
    // Set on the entry just started, so other entries keep their own mix.
    if (entry) entry->SetMixDuration(mixDuration);
    return entry;
}

std::shared_ptr<engine::TrackEntry> SkeletonTracks::Add(engine::AnimationState* state,
                                                        const std::vector<std::string>& animAssets, int id,
                                                        int track, bool loop, float delay) {
    const std::string* name = AnimAt(animAssets, id);
    if (!state || !name) return nullptr;
    return state->AddAnimation(track, *name, loop, delay);
}

int SkeletonTracks::ReportMissing(const engine::SkeletonData& data,
                                  const std::vector<std::string>& animAssets, std::string_view owner) {
    int missing = 0;
    for (size_t i = 0; i < animAssets.size(); ++i) {
        const std::string& name = animAssets[i];
        // An empty slot is a deliberate "no animation" and is not counted: for "run", "", "jmp"
        // with only "run" known, slot 2 is logged and 1 returned.
        if (name.empty() || data.FindAnimation(name)) continue;
        engine::Log::Error(data.file + ": field 'animAssets[" + std::to_string(i) + "]' of '" +
                           std::string(owner) + "' names no animation: '" + name + "'");
        ++missing;
    }
    return missing;
}

}  // namespace slowshot
