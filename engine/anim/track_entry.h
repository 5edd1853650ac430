#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_data.h"

namespace engine {

/// One animation played on a track of an AnimationState: current, queued, or mixing out.
/// Entries are shared: a handle kept by the game stays valid after the entry has ended (it then
/// reads ended() and changes nothing on the track).
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    int trackIndex() const { return trackIndex_; }
    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }

    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    /// Queued: the previous entry's track time at which this one takes over. Current: seconds
    /// still to wait before its track time starts to run.
    float delay() const { return static_cast<float>(delay_); }
    void SetDelay(float seconds) {
        delay_ = seconds;
        autoDelay_ = false;
    }

    /// Seconds this entry has played (its own time scale applied).
    float trackTime() const { return static_cast<float>(trackTime_); }
    /// Jumps to `seconds` (0 or more) without reporting the events or completions in between,
    /// e.g. to start a crowd out of step.
    void SetTrackTime(float seconds) { trackTime_ = seconds > 0.0f ? seconds : 0.0f; }
    /// Where the pose is sampled: the track time wrapped for a loop, held at the end otherwise.
    float animationTime() const;
    /// True once a non-looping entry has played to its end (a looping one after its first cycle).
    bool IsComplete() const { return trackTime_ >= animation_->duration; }

    /// Speed of this entry alone (multiplied with the state's); negative speeds count as 0.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    /// Seconds over which this entry fades in over the one it replaced. A queued entry whose delay
    /// was worked out from the previous entry's end keeps ending its mix there.
    float mixDuration() const { return mixDuration_; }
    void SetMixDuration(float seconds);
    /// Seconds of the fade so far.
    float mixTime() const { return mixTime_; }
    /// How far the fade is, 0..1 (1 when there is no fade).
    float mixAlpha() const;

    /// The entry fading out under this one, or null.
    TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
    /// The entry queued after this one, or null.
    TrackEntry* next() const { return next_.get(); }
    /// True once the entry has left the track (its End notice is queued).
    bool ended() const { return ended_; }

    // Per-entry notices, called before the state-wide listeners of the same kind.
    std::function<void(TrackEntry&)> onStart;
    std::function<void(TrackEntry&)> onInterrupt;
    std::function<void(TrackEntry&)> onEnd;
    std::function<void(TrackEntry&)> onComplete;
    std::function<void(TrackEntry&, const Event&)> onEvent;

private:
    friend class AnimationState;
    friend class PoseMixer;
    struct Key {};

public:
    TrackEntry(Key, std::shared_ptr<const SkeletonData> data, const Animation& animation, int track,
               bool loop)
        : data_(std::move(data)), animation_(&animation), trackIndex_(track), loop_(loop) {}

private:
    /// When a loop ends its current cycle, or the end of the animation (or now, if past it).
    double TrackComplete() const;

    std::shared_ptr<const SkeletonData> data_;  // keeps animation_ alive while handles exist
    const Animation* animation_;
    int trackIndex_;
    bool loop_;
    double delay_ = 0.0;
    double trackTime_ = 0.0;
    float timeScale_ = 1.0f;
    float mixDuration_ = 0.0f;
    float mixTime_ = 0.0f;

    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
    std::weak_ptr<TrackEntry> previous_;  // while queued: the entry this one follows
    double autoDelayBase_ = 0.0;          // while queued with a worked-out delay: delay + mix
    bool autoDelay_ = false;

    bool begun_ = false;        // advanced at least once (events at 0 fired)
    bool shown_ = false;        // advanced or applied at least once
    bool interrupted_ = false;  // replaced by a set: fires nothing more
    bool ended_ = false;
    bool mixDone_ = false;    // its fade finished in an earlier update
    double emitUntil_ = 0.0;  // mixing out after a hand-over: fires notices up to this time
};

}  // namespace engine
