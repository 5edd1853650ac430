#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/skeleton_subscription.h"
#include "common/game_manager_seams.h"
#include "common/update_mono_beha.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/object.h"

namespace engine {
class Bone;
}

namespace slowshot {

/// The uniform surface over a skeleton drawn in the world: animations by id, tracks, time scale,
/// flip and bones, and the runtime's two notices routed to OnEvent and OnComplete.
///
/// An animation id is an index into `animAssets`; each animated class's `EState` value is that
/// index. Inert until Init: the play and add calls do nothing before, while the empty, clear
/// calls act on the state whenever it exists. Nothing happens per frame here; subclasses ride the
/// game manager's update list through OnUpdate.
class BaseSkeleton : public UpdateMonoBeha, public IBaseSkeletonSeam {
public:
    /// The skeleton this object animates; the first SkeletonAnimation on this object or its
    /// children when left empty.
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
    /// Animation names by id (scene data); an empty name is a state without an animation.
    std::vector<std::string> animAssets;
    /// Skin names of the skeleton, captured by InitSkeleton.
    std::vector<std::string> skins;

    /// True once InitSkeleton found a skeleton; the play and add calls wait for it.
    bool isInitSkeleton() const { return isInitSkeleton_; }

    void Awake() override;
    void OnDestroy() override;

    /// Calls InitSkeleton. Subclasses override it and call it first.
    virtual void Init();
    /// Initialises the skeleton (keeping one that exists), captures the skins and listens to the
    /// events and completions, once however often it runs. Names in animAssets the skeleton does
    /// not have are logged.
    void InitSkeleton();

    /// Playback speed of the skeleton (1 = normal); 1 without a skeleton.
    float TimeScale() const;
    void SetTimeScale(float timeScale);
    /// Whether the skeleton is mirrored horizontally. Setting it twice changes nothing.
    bool Flip() const;
    void SetFlip(bool flip);
    /// The bone of that name, or null. Valid as long as the skeleton is not rebuilt.
    engine::Bone* FindBone(std::string_view strBone) const;
    /// World position of the bone, or nothing when there is no such bone (or no skeleton).
    std::optional<engine::Vec3> FindBoneWorldPosition(std::string_view boneName) const override;

    /// Plays animation `id` on `track` now. Nothing (null) before Init, for an id outside the
    /// list or `None` (-1), or an empty slot.
    std::shared_ptr<engine::TrackEntry> PlayAnim(int id, int track, bool loop);
    /// As above, fading in over `mixDuration` seconds.
    std::shared_ptr<engine::TrackEntry> PlayAnim(int id, int track, bool loop, float mixDuration);
    /// Queues animation `id` behind what `track` plays; with `delay` 0 it starts as the current
    /// one ends. Same guard as PlayAnim.
    std::shared_ptr<engine::TrackEntry> AddAnim(int id, int track, bool loop, float delay);
    /// Queues a fade of `track` to empty over `mixDuration` seconds, after `delay`. Nothing before Init.
    std::shared_ptr<engine::TrackEntry> AddEmptyAnim(int track, float mixDuration, float delay);
    /// Fades `track` to empty over `mix` seconds, now.
    std::shared_ptr<engine::TrackEntry> SetEmpty(int track, float mix);
    /// Fades every track to empty over `mix` seconds.
    void SetAllEmpty(float mix);
    /// Removes the track's current and queued animations at once.
    void ClearTrack(int track);
    void ClearTracks();
    /// Clears every track and puts the skeleton in its setup pose.
    void Clear();

    /// Every event keyed in a playing animation. Empty here.
    virtual void OnEvent(engine::TrackEntry& /*trackEntry*/, const engine::Event& /*e*/) {}
    /// Each time an animation on any track completes a cycle. Empty here.
    virtual void OnComplete(engine::TrackEntry& /*trackEntry*/) {}

protected:
    /// Null until the skeleton is initialised.
    engine::AnimationState* state() const;
    engine::Skeleton* skeleton() const;

private:
    SkeletonSubscription subscription_;
    bool isInitSkeleton_ = false;
    bool reportedAssets_ = false;
};

}  // namespace slowshot
