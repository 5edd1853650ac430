/*
 * Plays animations by id on a skeleton drawn in the interface and passes its events and
 * completions to virtual hooks. Init runs InitSkeleton, which finds the graphic, initialises it,
 * subscribes to it and then sets isInitSkeleton_. Until that flag is set the play and add calls
 * return null; after that, those taking an id hand the current state and `animAssets` to
 * SkeletonTracks. The set-empty and clear calls need no flag, just a state. OnDestroy ends the
 * subscription.
 */
#include "combat/base_skeleton_graphic.h"

#include "combat/skeleton_tracks.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace slowshot {

void BaseSkeletonGraphic::Awake() {
    if (!skeletonAnimation)
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonGraphic>(true);
}

void BaseSkeletonGraphic::OnDestroy() { subscription_.Unsubscribe(); }

void BaseSkeletonGraphic::Init() { InitSkeleton(); }

void BaseSkeletonGraphic::InitSkeleton() {
    // Init may run before Awake, so the search is repeated here; a skeleton already given is kept.
    if (!skeletonAnimation)
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonGraphic>(true);
    engine::SkeletonGraphic* graphic = skeletonAnimation.Get();
    // A failure returns before isInitSkeleton_ is set, so a first failure leaves the play calls
    // returning null, and InitSkeleton can be called again later.
    if (!graphic || !graphic->Initialize(false)) {
        engine::Log::Error("BaseSpineGraphic on '" + gameObject().name() + "': no skeleton to animate");
        return;
    }
    if (!reportedAssets_) {
        SkeletonTracks::ReportMissing(graphic->skeleton()->data(), animAssets, gameObject().name());
        reportedAssets_ = true;
    }
    // The handlers capture a handle instead of `this` and resolve it at every notice, so one
    // arriving after the component is gone is dropped.
    engine::Handle<BaseSkeletonGraphic> self(this);
    subscription_.Subscribe(
        *graphic,
        [self](engine::TrackEntry& entry, const engine::Event& e) {
            if (BaseSkeletonGraphic* s = self.Get()) s->OnEvent(entry, e);
        },
        [self](engine::TrackEntry& entry) {
            if (BaseSkeletonGraphic* s = self.Get()) s->OnComplete(entry);
        });
    isInitSkeleton_ = true;
}

engine::AnimationState* BaseSkeletonGraphic::state() const {
    const engine::SkeletonGraphic* graphic = skeletonAnimation.Get();
    return graphic ? graphic->state() : nullptr;
}

std::shared_ptr<engine::TrackEntry> BaseSkeletonGraphic::PlayAnim(int id, int track, bool loop) {
    if (!isInitSkeleton_) return nullptr;
    return SkeletonTracks::Play(state(), animAssets, id, track, loop);
}

std::shared_ptr<engine::TrackEntry> BaseSkeletonGraphic::PlayAnim(int id, int track, bool loop,
                                                                  float mixDuration) {
    if (!isInitSkeleton_) return nullptr;
    return SkeletonTracks::Play(state(), animAssets, id, track, loop, mixDuration);
}

std::shared_ptr<engine::TrackEntry> BaseSkeletonGraphic::AddAnim(int id, int track, bool loop, float delay) {
    if (!isInitSkeleton_) return nullptr;
    return SkeletonTracks::Add(state(), animAssets, id, track, loop, delay);
}

std::shared_ptr<engine::TrackEntry> BaseSkeletonGraphic::AddEmptyAnim(int track, float mixDuration,
                                                                      float delay) {
    // An empty animation has no id to look up, so this call bypasses SkeletonTracks and checks the
    // state for null itself.
    engine::AnimationState* s = state();
    if (!isInitSkeleton_ || !s) return nullptr;
    return s->AddEmptyAnimation(track, mixDuration, delay);
}

std::shared_ptr<engine::TrackEntry> BaseSkeletonGraphic::SetEmpty(int track, float mix) {
    engine::AnimationState* s = state();
    return s ? s->SetEmptyAnimation(track, mix) : nullptr;
}

void BaseSkeletonGraphic::SetAllEmpty(float mix) {
    if (engine::AnimationState* s = state()) s->SetEmptyAnimations(mix);
}

void BaseSkeletonGraphic::ClearTrack(int track) {
    if (engine::AnimationState* s = state()) s->ClearTrack(track);
}

void BaseSkeletonGraphic::ClearTracks() {
    if (engine::AnimationState* s = state()) s->ClearTracks();
}

}  // namespace slowshot
