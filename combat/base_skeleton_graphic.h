#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/skeleton_subscription.h"
#include "common/update_mono_beha.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/object.h"

namespace slowshot {

/// BaseSkeleton for skeletons drawn inside the interface (shop pieces, outfit previews): animations
/// by id, tracks and the two notices, without skins, time scale, flip or bones.
///
/// Every play and add call checks its id like BaseSkeleton's: an id outside `animAssets`, `None`
/// (-1) or an empty slot does nothing.
class BaseSkeletonGraphic : public UpdateMonoBeha {
public:
    /// Animation names by id (scene data); an empty name is a state without an animation.
    std::vector<std::string> animAssets;

    bool isInitSkeleton() const { return isInitSkeleton_; }
    /// The skeleton to animate; the first SkeletonGraphic on this object or its children when
    /// none is given.
    void SetSkeletonAnimation(engine::SkeletonGraphic* graphic) { skeletonAnimation = graphic; }

    void Awake() override;
    void OnDestroy() override;

    /// Calls InitSkeleton. Subclasses override it and call it first.
    virtual void Init();
    /// Initialises the skeleton (keeping one that exists) and listens to its events and
    /// completions, once however often it runs.
    void InitSkeleton();

    /// Plays animation `id` on `track` now; nothing before Init or for an id without an animation.
    std::shared_ptr<engine::TrackEntry> PlayAnim(int id, int track, bool loop);
    std::shared_ptr<engine::TrackEntry> PlayAnim(int id, int track, bool loop, float mixDuration);
    std::shared_ptr<engine::TrackEntry> AddAnim(int id, int track, bool loop, float delay);
    std::shared_ptr<engine::TrackEntry> AddEmptyAnim(int track, float mixDuration, float delay);
    std::shared_ptr<engine::TrackEntry> SetEmpty(int track, float mix);
    void SetAllEmpty(float mix);
    void ClearTrack(int track);
    void ClearTracks();

    virtual void OnEvent(engine::TrackEntry& /*trackEntry*/, const engine::Event& /*e*/) {}
    virtual void OnComplete(engine::TrackEntry& /*trackEntry*/) {}

protected:
    engine::Handle<engine::SkeletonGraphic> skeletonAnimation;
    /// Null until the skeleton is initialised.
    engine::AnimationState* state() const;

private:
    SkeletonSubscription subscription_;
    bool isInitSkeleton_ = false;
    bool reportedAssets_ = false;
};

}  // namespace slowshot
