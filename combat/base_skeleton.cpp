/*
 * Connects a component to its skeleton animation and forwards calls to it. InitSkeleton finds the
 * animation, initialises it, records the skins, subscribes to events and completions, and last
 * sets isInitSkeleton_, which the play and add calls test. The state and skeleton pointers are not
 * cached: state() and skeleton() go through the handle each time and give null once the animation
 * is gone.
 */
#include "combat/base_skeleton.h"

#include "combat/skeleton_tracks.h"
#include "engine/anim/bone.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace slowshot {

void BaseSkeleton::Awake() {
    if (!skeletonAnimation)
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void BaseSkeleton::OnDestroy() { subscription_.Unsubscribe(); }

void BaseSkeleton::Init() { InitSkeleton(); }

void BaseSkeleton::InitSkeleton() {
    // Looked up again because Init may run before Awake, or after a child that Awake could not
    // find was added.
    if (!skeletonAnimation)
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    engine::SkeletonAnimation* animation = skeletonAnimation.Get();
    // A failure leaves before isInitSkeleton_ is set, so after a failed first Init PlayAnim and
    // AddAnim keep returning null; a later call can try again.
    if (!animation || !animation->Initialize(false)) {
        engine::Log::Error("BaseSpine on '" + gameObject().name() + "': no skeleton to animate");
        return;
    }
    const engine::SkeletonData& data = animation->skeleton()->data();
    // Cleared first, so a repeated call does not list the skins twice.
    skins.clear();
    for (const engine::Skin& skin : data.skins) skins.push_back(skin.name);
    // Missing names are reported once per component, not on each repeated Init.
    if (!reportedAssets_) {
        SkeletonTracks::ReportMissing(data, animAssets, gameObject().name());
        reportedAssets_ = true;
    }
    // The handlers hold a weak handle: the skeleton may outlive this component.
    engine::Handle<BaseSkeleton> self(this);
    subscription_.Subscribe(
        *animation,
        [self](engine::TrackEntry& entry, const engine::Event& e) {
            // OnEvent and OnComplete are virtual, so the notice reaches a subclass's override.
            if (BaseSkeleton* s = self.Get()) s->OnEvent(entry, e);
        },
        [self](engine::TrackEntry& entry) {
            if (BaseSkeleton* s = self.Get()) s->OnComplete(entry);
        });
    isInitSkeleton_ = true;
}

engine::AnimationState* BaseSkeleton::state() const {
    const engine::SkeletonAnimation* animation = skeletonAnimation.Get();
    return animation ? animation->state() : nullptr;
}

engine::Skeleton* BaseSkeleton::skeleton() const {
    const engine::SkeletonAnimation* animation = skeletonAnimation.Get();
    return animation ? animation->skeleton() : nullptr;
}

float BaseSkeleton::TimeScale() const {
    const engine::SkeletonAnimation* animation = skeletonAnimation.Get();
    // Without a skeleton SetTimeScale stores nothing, so a 0.5 set then still reads back as 1.
    return animation ? animation->timeScale() : 1.0f;
}

void BaseSkeleton::SetTimeScale(float timeScale) {
    if (engine::SkeletonAnimation* animation = skeletonAnimation.Get()) animation->SetTimeScale(timeScale);
}

bool BaseSkeleton::Flip() const {
    const engine::Skeleton* s = skeleton();
    return s && s->flipX();
}

void BaseSkeleton::SetFlip(bool flip) {
    if (engine::Skeleton* s = skeleton()) s->SetFlipX(flip);
}

engine::Bone* BaseSkeleton::FindBone(std::string_view strBone) const {
    engine::Skeleton* s = skeleton();
    return s ? s->FindBone(strBone) : nullptr;
}

std::optional<engine::Vec3> BaseSkeleton::FindBoneWorldPosition(std::string_view boneName) const {
    const engine::Bone* bone = FindBone(boneName);
    if (!bone) return std::nullopt;
    // A found bone proves the handle is live, so it is used without another test.
    const engine::Transform& placement = skeletonAnimation->transform();
    // The bone supplies the planar position; depth comes from the object that holds the skeleton
    // animation.
    return engine::Vec3{bone->GetWorldPosition(placement), placement.position().z};
}

std::shared_ptr<engine::TrackEntry> BaseSkeleton::PlayAnim(int id, int track, bool loop) {
    if (!isInitSkeleton_) return nullptr;
    return SkeletonTracks::Play(state(), animAssets, id, track, loop);
}

std::shared_ptr<engine::TrackEntry> BaseSkeleton::PlayAnim(int id, int track, bool loop, float mixDuration) {
    if (!isInitSkeleton_) return nullptr;
    return SkeletonTracks::Play(state(), animAssets, id, track, loop, mixDuration);
}

std::shared_ptr<engine::TrackEntry> BaseSkeleton::AddAnim(int id, int track, bool loop, float delay) {
    if (!isInitSkeleton_) return nullptr;
    return SkeletonTracks::Add(state(), animAssets, id, track, loop, delay);
}

std::shared_ptr<engine::TrackEntry> BaseSkeleton::AddEmptyAnim(int track, float mixDuration, float delay) {
    engine::AnimationState* s = state();
    // The flag stays true after the skeleton is destroyed, so the state pointer is tested as well.
    if (!isInitSkeleton_ || !s) return nullptr;
    return s->AddEmptyAnimation(track, mixDuration, delay);
}

std::shared_ptr<engine::TrackEntry> BaseSkeleton::SetEmpty(int track, float mix) {
    engine::AnimationState* s = state();
    return s ? s->SetEmptyAnimation(track, mix) : nullptr;
}

void BaseSkeleton::SetAllEmpty(float mix) {
    if (engine::AnimationState* s = state()) s->SetEmptyAnimations(mix);
}

void BaseSkeleton::ClearTrack(int track) {
    if (engine::AnimationState* s = state()) s->ClearTrack(track);
}

void BaseSkeleton::ClearTracks() {
    if (engine::AnimationState* s = state()) s->ClearTracks();
}

void BaseSkeleton::Clear() {
    // Goes through the animation component, not state(), because the pose is reset along with the
    // tracks.
    if (engine::SkeletonAnimation* animation = skeletonAnimation.Get()) animation->ClearState();
}

}  // namespace slowshot
