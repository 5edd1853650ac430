/*
 * Offers the id-based animation calls for an interface skeleton, with SpineTracks resolving ids
 * against `animAssets`. InitSkeleton has to succeed once before the play and add calls do
 * anything; it also connects the skeleton's events and completions to the virtual OnEvent and
 * OnComplete. The state is fetched through the handle at each call and not cached, so a destroyed
 * graphic gives null and the call has no effect. OnDestroy drops the subscription.
 */
#include "combat/base_spine_graphic.h"

#include "combat/spine_tracks.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace slowshot {

void BaseSpineGraphic::Awake() {
    if (!skeletonAnimation)
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonGraphic>(true);
}

void BaseSpineGraphic::OnDestroy() { subscription_.Unsubscribe(); }

void BaseSpineGraphic::Init() { InitSkeleton(); }

void BaseSpineGraphic::InitSkeleton() {
    // Covers a call made before Awake, and a graphic that was not there yet when Awake searched.
    if (!skeletonAnimation)
        skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonGraphic>(true);
    engine::SkeletonGraphic* graphic = skeletonAnimation.Get();
    // Nothing below may run without an initialised skeleton: the asset check reads its data and
    // the subscription needs the graphic itself.
    if (!graphic || !graphic->Initialize(false)) {
        engine::Log::Error("BaseSpineGraphic on '" + gameObject().name() + "': no skeleton to animate");
        return;
    }
    // Set after the first check, so calling InitSkeleton again does not report the same assets
    // twice.
    if (!reportedAssets_) {
        SpineTracks::ReportMissing(graphic->skeleton()->data(), animAssets, gameObject().name());
        reportedAssets_ = true;
    }
    // A weak capture: a notice that reaches the handlers after this component is destroyed
    // resolves to null and is ignored.
    engine::Handle<BaseSpineGraphic> self(this);
    subscription_.Subscribe(
        *graphic,
        [self](engine::TrackEntry& entry, const engine::Event& e) {
            if (BaseSpineGraphic* s = self.Get()) s->OnEvent(entry, e);
        },
        [self](engine::TrackEntry& entry) {
            if (BaseSpineGraphic* s = self.Get()) s->OnComplete(entry);
        });
    isInitSkeleton_ = true;
}

engine::AnimationState* BaseSpineGraphic::state() const {
    const engine::SkeletonGraphic* graphic = skeletonAnimation.Get();
    return graphic ? graphic->state() : nullptr;
}

std::shared_ptr<engine::TrackEntry> BaseSpineGraphic::PlayAnim(int id, int track, bool loop) {
    if (!isInitSkeleton_) return nullptr;
    return SpineTracks::Play(state(), animAssets, id, track, loop);
}

std::shared_ptr<engine::TrackEntry> BaseSpineGraphic::PlayAnim(int id, int track, bool loop,
                                                               float mixDuration) {
    if (!isInitSkeleton_) return nullptr;
    return SpineTracks::Play(state(), animAssets, id, track, loop, mixDuration);
}

std::shared_ptr<engine::TrackEntry> BaseSpineGraphic::AddAnim(int id, int track, bool loop, float delay) {
    if (!isInitSkeleton_) return nullptr;
    return SpineTracks::Add(state(), animAssets, id, track, loop, delay);
}

std::shared_ptr<engine::TrackEntry> BaseSpineGraphic::AddEmptyAnim(int track, float mixDuration,
                                                                   float delay) {
    engine::AnimationState* s = state();
    // Both conditions matter: the flag keeps this in step with the other add call, and the state
    // can be null even after initialisation if the graphic was destroyed.
    if (!isInitSkeleton_ || !s) return nullptr;
    return s->AddEmptyAnimation(track, mixDuration, delay);
}

std::shared_ptr<engine::TrackEntry> BaseSpineGraphic::SetEmpty(int track, float mix) {
    engine::AnimationState* s = state();
    return s ? s->SetEmptyAnimation(track, mix) : nullptr;
}

void BaseSpineGraphic::SetEmptys(float mix) {
    if (engine::AnimationState* s = state()) s->SetEmptyAnimations(mix);
}

void BaseSpineGraphic::ClearTrack(int track) {
    if (engine::AnimationState* s = state()) s->ClearTrack(track);
}

void BaseSpineGraphic::ClearTracks() {
    if (engine::AnimationState* s = state()) s->ClearTracks();
}

}  // namespace slowshot
