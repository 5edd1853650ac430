#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"

namespace engine {

using AnimationListenerId = uint64_t;

/// Plays animations of one SkeletonData on numbered tracks (higher tracks pose over lower ones),
/// queues entries behind each other, fades between them, and reports what happened.
///
/// Timing (see docs/skeleton-format.md): Update advances every track; notices (start, interrupt,
/// end, complete, event) are queued while it does so and delivered when it is done, in the order
/// they happened per track, tracks in ascending order. Calls made from a handler (set, add, clear)
/// take effect at once; the notices they cause are delivered in the same pass. Notices from calls
/// made outside Update are delivered before the call returns.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    /// Plays `name` on `track` now, replacing (and fading from) what plays there; the queue of the
    /// track is dropped. Null (with a log line) for an unknown name or a bad track number.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    /// Queues `name` after the last entry of `track`. A delay above 0 is the previous entry's track
    /// time at which this one starts; a delay of 0 or less is added to the time the previous entry
    /// completes (its next loop end for a loop) minus the mix duration, so the fade ends there.
    /// On an empty track it plays at once, after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    /// Fades `track` out to the setup pose (track 0) or to the tracks below, over `mixDuration`.
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    /// Queues a fade-out of `track`; with a delay of 0 or less it ends when the previous entry does.
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    /// SetEmptyAnimation on every track that plays something.
    void SetEmptyAnimations(float mixDuration);
    /// Removes the track's entries at once; the skeleton keeps its last pose.
    void ClearTrack(int track);
    void ClearTracks();

    /// What plays on `track`, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    /// Advances time by `deltaSeconds` (times the state's time scale), then delivers the notices.
    void Update(float deltaSeconds);
    /// Poses `skeleton` from the current entries without advancing time, then updates its
    /// transforms. Properties no playing entry keys keep the values they have.
    void Apply(Skeleton& skeleton);

    float timeScale() const { return timeScale_; }
    /// Negative scales count as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    /// Fade length used between animations with no mix of their own (seconds, 0 by default).
    float defaultMix() const { return defaultMix_; }
    void SetDefaultMix(float seconds) { defaultMix_ = seconds > 0.0f ? seconds : 0.0f; }
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(std::string_view from, std::string_view to) const;

    // --- state-wide listeners, called after the entry's own; ids stay unique
    using EntryHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const Event&)>;
    AnimationListenerId AddStartListener(EntryHandler handler);
    AnimationListenerId AddInterruptListener(EntryHandler handler);
    AnimationListenerId AddEndListener(EntryHandler handler);
    AnimationListenerId AddCompleteListener(EntryHandler handler);
    AnimationListenerId AddEventListener(EventHandler handler);
    /// False when no listener has that id. Safe from inside a handler.
    bool RemoveListener(AnimationListenerId id);

    /// The name the empty animation answers to.
    static const std::string& EmptyAnimationName();

    static constexpr int kMaxTracks = 32;
    /// Entries fading out under one another on a track; the oldest is dropped beyond this.
    static constexpr int kMaxMixChain = 6;

private:
    enum class NoticeKind : uint8_t { Start, Interrupt, End, Complete, Event };
    struct Notice {
        NoticeKind kind;
        std::shared_ptr<TrackEntry> entry;
        const Event* event = nullptr;
    };
    struct Listener {
        AnimationListenerId id;
        NoticeKind kind;
        EntryHandler onEntry;
        EventHandler onEvent;
        bool removed = false;
    };

    bool CheckTrack(int track) const;
    const Animation* FindAnimation(std::string_view name) const;
    std::shared_ptr<TrackEntry> NewEntry(int track, const Animation& animation, bool loop,
                                         const TrackEntry* last);
    std::shared_ptr<TrackEntry> Set(int track, const Animation& animation, bool loop);
    std::shared_ptr<TrackEntry> Add(int track, const Animation& animation, bool loop, float delay);
    void Clear(int track);
    void DropQueue(TrackEntry& entry);
    void EndChain(std::shared_ptr<TrackEntry> entry);
    void CapChain(TrackEntry& current);

    void AdvanceTrack(int track, double delta);
    void AdvanceCurrent(TrackEntry& entry, double delta);
    void AdvanceMixing(TrackEntry& to, double delta);
    void PruneMixes(TrackEntry& entry);
    void QueueTimeNotices(TrackEntry& entry, double from, double to);
    void SwitchToNext(int track);

    void Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry, const Event* event = nullptr);
    void Drain();
    void Deliver(const Notice& notice);
    AnimationListenerId AddListener(NoticeKind kind, EntryHandler onEntry, EventHandler onEvent);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    float timeScale_ = 1.0f;
    float defaultMix_ = 0.0f;
    std::map<std::pair<std::string, std::string>, float> mixes_;

    std::vector<Notice> notices_;
    bool draining_ = false;
    std::vector<std::shared_ptr<Listener>> listeners_;
    AnimationListenerId nextListenerId_ = 1;
};

}  // namespace engine
