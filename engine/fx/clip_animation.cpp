/*
 * Plays frame clips on an object: Play picks a clip and notes the object's position and scale,
 * Advance moves the clock, tells the events passed and poses the transform, and Draw renders the
 * current frame's shapes with the pose's alpha. Each pose is worked out from the noted base, which
 * RestoreTransform puts back when a clip ends, stops or gives way to another. Listeners run in the
 * middle of Advance, so Stop and a successful Play change serial_, and Advance drops the rest of
 * its step once it sees a new value.
 */
#include "engine/fx/clip_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/fx/shape.h"

namespace engine {

const AnimationClip* ClipAnimation::FindClip(std::string_view clipName) const {
    for (const auto& c : clips)
        if (c && c->name == clipName) return c.get();
    return nullptr;
}

bool ClipAnimation::Play(std::string_view clipName) {
    std::shared_ptr<const AnimationClip> found;
    for (const auto& c : clips)
        if (c && c->name == clipName && !c->frames.empty()) found = c;
    // A clip without frames is refused like an unknown name, so a set clip_ has a last frame for
    // frameIndex and PoseAt to fall back on.
    if (!found) return false;
    // The old pose must come off before the base is read below; otherwise its offset would become
    // part of the new base and the object would drift with each Play.
    RestoreTransform();
    clip_ = std::move(found);
    time_ = 0.0f;
    playing_ = true;
    firstStep_ = true;
    ++serial_;
    if (clip_->movesTransform()) {
        baseLocal_ = transform().localPosition();
        baseScale_ = transform().localScale();
        moved_ = true;
    }
    ApplyPose();
    return true;
}

void ClipAnimation::Stop() {
    RestoreTransform();
    playing_ = false;
    clip_.reset();
    ++serial_;
}

int ClipAnimation::frameIndex() const {
    if (!clip_) return -1;
    float start = 0.0f;
    const int last = static_cast<int>(clip_->frames.size()) - 1;
    for (int i = 0; i < last; ++i) {
        start += clip_->frames[i].duration;
        if (time_ < start) return i;
    }
    return last;
}

ClipAnimation::Pose ClipAnimation::PoseAt(float t) const {
    const auto& frames = clip_->frames;
    float start = 0.0f;
    for (size_t i = 0; i < frames.size(); ++i) {
        const ClipFrame& f = frames[i];
        const bool last = i + 1 == frames.size();
        if (t < start + f.duration || last) {
            if (!clip_->interpolate || last) return {f.offset, f.scale, f.alpha};
            const ClipFrame& next = frames[i + 1];
            // Getting here means start <= t < start + f.duration, so the duration is above 0 and
            // the division holds. With a duration of 0.5 and t 0.125 past the start, u is 0.25: a
            // quarter of the way to the next frame.
            const float u = Clamp01((t - start) / f.duration);
            return {Vec2::Lerp(f.offset, next.offset, u), Lerp(f.scale, next.scale, u),
                    Lerp(f.alpha, next.alpha, u)};
        }
        start += f.duration;
    }
    return {};
}

void ClipAnimation::ApplyPose() {
    if (!moved_ || !clip_) return;
    const Pose pose = PoseAt(time_);
    // Set from the base, not added to the current position, so steps do not pile up; a position
    // set by other code during a moving clip is overwritten here.
    transform().SetLocalPosition(baseLocal_ + Vec3{pose.offset, 0.0f});
    transform().SetLocalScale(baseScale_ * pose.scale);
}

void ClipAnimation::RestoreTransform() {
    if (!moved_) return;
    moved_ = false;
    transform().SetLocalPosition(baseLocal_);
    transform().SetLocalScale(baseScale_);
}

bool ClipAnimation::TellEvents(float from, float to, uint64_t serial) {
    const std::shared_ptr<const AnimationClip> clip = clip_;  // a listener may replace clip_
    for (const ClipEvent& e : clip->events) {
        // An event exactly at `from` was told by the step that ended there, except on a first
        // step, where no step came before and an event at time 0 would be lost.
        const bool after = firstStep_ ? e.time >= from : e.time > from;
        if (!after || e.time > to) continue;
        if (onEvent) onEvent(e.name);
        if (serial_ != serial) return false;
    }
    return true;
}

void ClipAnimation::Advance(float dt) {
    if (!playing_ || !clip_) return;
    const uint64_t serial = serial_;
    const float length = clip_->length();
    float from = time_;
    float to = time_ + (dt > 0.0f ? dt : 0.0f);
    if (clip_->loop) {
        // A step may cross several ends of a short loop; each crossing tells the events again.
        while (to >= length) {
            if (!TellEvents(from, length, serial)) return;
            // Play starts over at 0, so events at 0 are due again. With a length of 1, going from
            // 0.75 by 0.5 tells (0.75, 1] and then [0, 0.25].
            firstStep_ = true;
            from = 0.0f;
            to -= length;
        }
        if (!TellEvents(from, to, serial)) return;
        firstStep_ = false;
        time_ = to;
        ApplyPose();
        return;
    }
    const bool ends = to >= length;
    if (ends) to = length;
    time_ = to;
    ApplyPose();
    if (!TellEvents(from, to, serial)) return;
    firstStep_ = false;
    if (!ends) return;
    // Everything is settled before onComplete, since a Play from the listener would be undone by
    // later changes here.
    playing_ = false;
    RestoreTransform();
    // The listener may play another clip; the finished one stays alive for the call.
    const std::shared_ptr<const AnimationClip> finished = clip_;
    if (onComplete) onComplete(finished->name);
}

void ClipAnimation::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ClipAnimation::Draw(RenderList& list) {
    if (!clip_) return;
    const int index = frameIndex();
    if (index < 0) return;
    const Pose pose = PoseAt(time_);
    DrawShapes(list, clip_->frames[static_cast<size_t>(index)].shapes, transform(),
               Color{}.WithAlpha(pose.alpha), order);
}

void ClipAnimation::OnDisable() {
    // A hidden player forgets its clip, so a reused object never shows a stale pose.
    RestoreTransform();
    playing_ = false;
}

}  // namespace engine
