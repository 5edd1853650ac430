/*
 * Plays animations by id on a scene skeleton and gives access to its bones, skins, facing and time
 * scale. Init runs InitSkeleton, which finds and initialises the skeleton, copies its skin names,
 * subscribes to its notices and then sets isInitSkeleton_, which the play and add calls require.
 * Everything else goes through the skeletonAnimation handle, resolved anew at each call, and falls
 * back to a neutral result when the skeleton is gone. Events and completions come back through
 * OnEvent and OnComplete until OnDestroy unsubscribes.
 */
#include "combat/base_spine.h"

#include "combat/spine_tracks.h"
#include "engine/anim/bone.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace slowshot {

void BaseSpine::Awake() {
    if (!skeletonAnimation)
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void BaseSpine::OnDestroy() { subscription_.Unsubscribe(); }

void BaseSpine::Init() { InitSkeleton(); }

void BaseSpine::InitSkeleton() {
    // Repeats Awake's search for callers that initialise before Awake has run; a skeleton already
    // set is not replaced.
    if (!skeletonAnimation)
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    engine::SkeletonAnimation* animation = skeletonAnimation.Get();
    // Must pass before the lines below, which dereference the skeleton. On failure `skins` keeps
    // its old content and nothing is subscribed.
    if (!animation || !animation->Initialize(false)) {
        engine::Log::Error("BaseSpine on '" + gameObject().name() + "': no skeleton to animate");
        return;
    }
    const engine::SkeletonData& data = animation->skeleton()->data();
    // Cleared first because InitSkeleton may run again: with three skins, two calls leave three
    // names, not six.
    skins.clear();
    for (const engine::Skin& skin : data.skins) skins.push_back(skin.name);
    // Unlike the skin list, the check of `animAssets` runs once per component, so repeated
    // initialisation does not repeat its report.
    if (!reportedAssets_) {
        SpineTracks::ReportMissing(data, animAssets, gameObject().name());
        reportedAssets_ = true;
    }
    // The handlers hold a weak handle: the skeleton may outlive this component.
    engine::Handle<BaseSpine> self(this);
    subscription_.Subscribe(
        *animation,
        [self](engine::TrackEntry& entry, const engine::Event& e) {
            if (BaseSpine* s = self.Get()) s->OnEvent(entry, e);
        },
        [self](engine::TrackEntry& entry) {
            if (BaseSpine* s = self.Get()) s->OnComplete(entry);
        });
    isInitSkeleton_ = true;
}

engine::AnimationState* BaseSpine::state() const {
    const engine::SkeletonAnimation* animation = skeletonAnimation.Get();
    return animation ? animation->state() : nullptr;
}

engine::Skeleton* BaseSpine::skeleton() const {
    const engine::SkeletonAnimation* animation = skeletonAnimation.Get();
    return animation ? animation->skeleton() : nullptr;
}

// Without a skeleton this reads as 1, normal speed, so callers can multiply or divide by it
// unguarded in that case.
float BaseSpine::TimeScale() const {
    const engine::SkeletonAnimation* animation = skeletonAnimation.Get();
    return animation ? animation->timeScale() : 1.0f;
}

void BaseSpine::SetTimeScale(float timeScale) {
    if (engine::SkeletonAnimation* animation = skeletonAnimation.Get()) animation->SetTimeScale(timeScale);
}

bool BaseSpine::Flip() const {
    const engine::Skeleton* s = skeleton();
    return s && s->flipX();
}

void BaseSpine::SetFlip(bool flip) {
    if (engine::Skeleton* s = skeleton()) s->SetFlipX(flip);
}

engine::Bone* BaseSpine::FindBone(std::string_view strBone) const {
    engine::Skeleton* s = skeleton();
    return s ? s->FindBone(strBone) : nullptr;
}

std::optional<engine::Vec3> BaseSpine::FindBoneWorldPosition(std::string_view boneName) const {
    const engine::Bone* bone = FindBone(boneName);
    if (!bone) return std::nullopt;
    // The handle needs no check here: a bone was found, so the skeleton resolved a moment ago. The
    // bone supplies x and y, and z comes from the skeleton's transform.
    const engine::Transform& placement = skeletonAnimation->transform();
    return engine::Vec3{bone->GetWorldPosition(placement), placement.position().z};
}

std::shared_ptr<engine::TrackEntry> BaseSpine::PlayAnim(int id, int track, bool loop) {
    // Ids mean nothing to the skeleton before initialisation, so the call returns null, and
    // callers must check the entry before using it.
    if (!isInitSkeleton_) return nullptr;
    return SpineTracks::Play(state(), animAssets, id, track, loop);
}

std::shared_ptr<engine::TrackEntry> BaseSpine::PlayAnim(int id, int track, bool loop, float mixDuration) {
    if (!isInitSkeleton_) return nullptr;
    return SpineTracks::Play(state(), animAssets, id, track, loop, mixDuration);
}

std::shared_ptr<engine::TrackEntry> BaseSpine::AddAnim(int id, int track, bool loop, float delay) {
    if (!isInitSkeleton_) return nullptr;
    return SpineTracks::Add(state(), animAssets, id, track, loop, delay);
}

std::shared_ptr<engine::TrackEntry> BaseSpine::AddEmptyAnim(int track, float mixDuration, float delay) {
    engine::AnimationState* s = state();
    if (!isInitSkeleton_ || !s) return nullptr;
    return s->AddEmptyAnimation(track, mixDuration, delay);
}

std::shared_ptr<engine::TrackEntry> BaseSpine::SetEmpty(int track, float mix) {
    // Emptying tracks needs a state but not isInitSkeleton_, so it also works on a skeleton that
    // something else initialised.
    engine::AnimationState* s = state();
    return s ? s->SetEmptyAnimation(track, mix) : nullptr;
}

void BaseSpine::SetEmptys(float mix) {
    if (engine::AnimationState* s = state()) s->SetEmptyAnimations(mix);
}

void BaseSpine::ClearTrack(int track) {
    if (engine::AnimationState* s = state()) s->ClearTrack(track);
}

void BaseSpine::ClearTracks() {
    if (engine::AnimationState* s = state()) s->ClearTracks();
}

void BaseSpine::Clear() {
    if (engine::SkeletonAnimation* animation = skeletonAnimation.Get()) animation->ClearState();
}

}  // namespace slowshot
