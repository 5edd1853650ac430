/*
 * Plays, queues and cross-fades animations on numbered tracks. A track slot owns its current
 * entry; next_ links lead to the entries waiting their turn, mixingFrom_ links to those fading
 * out. Update moves the clocks and decides what starts and ends, and Apply then poses a skeleton
 * from the result. Changes are recorded as notices in the order they happen, and Drain delivers
 * them only after the tracks are consistent again, so handlers may call back into this class.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/pose_mixer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// One shared animation with no keys and a duration of 0. Entries point at it as they do at loaded
// animations, so it has to be static.
const Animation& EmptyAnimation() {
    static const Animation empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

// A loop far shorter than a step would otherwise queue without bound.
constexpr int64_t kMaxCyclesPerUpdate = 10000;

}  // namespace

const std::string& AnimationState::EmptyAnimationName() { return EmptyAnimation().name; }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// --- mixes

void AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    // A negative time counts as 0, and a later call for the same pair replaces the earlier one.
    mixes_[{std::string(from), std::string(to)}] = std::max(seconds, 0.0f);
}

// The pair is ordered: a mix set from walk to run does not cover run to walk, which gets the
// default.
float AnimationState::GetMix(std::string_view from, std::string_view to) const {
    auto it = mixes_.find({std::string(from), std::string(to)});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

// --- playing

bool AnimationState::CheckTrack(int track) const {
    // Set and Add grow tracks_ to track + 1 slots and index it unchecked, so the public calls test
    // the number here first.
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error(data_->file + ": track " + std::to_string(track) + " is outside 0.." +
               std::to_string(kMaxTracks - 1));
    return false;
}

const Animation* AnimationState::FindAnimation(std::string_view name) const {
    // Tested before the skeleton's own data, so the empty animation can also be played by name.
    if (name == EmptyAnimationName()) return &EmptyAnimation();
    const Animation* a = data_->FindAnimation(name);
    if (!a) Log::Warning(data_->file + ": no animation '" + std::string(name) + "'");
    return a;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation, bool loop,
                                                     const TrackEntry* last) {
    auto e = std::make_shared<TrackEntry>(TrackEntry::Key{}, data_, animation, track, loop);
    // Without an entry to follow there is nothing to fade from, so the mix takes no time.
    e->mixDuration_ = last ? GetMix(last->animationName(), animation.name) : 0.0f;
    return e;
}

// Replaces the current entry at once and drops its queue. If A is showing and B, then C, are set
// before the next Update, C fades from A, while B is interrupted and ended without having been
// seen.
std::shared_ptr<TrackEntry> AnimationState::Set(int track, const Animation& animation, bool loop) {
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    std::shared_ptr<TrackEntry> current = tracks_[track];
    auto entry = NewEntry(track, animation, loop, current.get());
    if (current) {
        DropQueue(*current);
        if (current->shown_) {
            entry->mixingFrom_ = current;
        } else {
            // Never seen: fade from what it was fading from instead.
            entry->mixingFrom_ = std::move(current->mixingFrom_);
        }
        // The flag silences the whole fading chain: AdvanceMixing queues nothing more for these
        // entries, and Deliver drops their Complete and Event notices still waiting.
        for (TrackEntry* f = entry->mixingFrom_.get(); f; f = f->mixingFrom_.get()) f->interrupted_ = true;
        current->interrupted_ = true;
        Queue(NoticeKind::Interrupt, current);
        if (!current->shown_) {
            current->ended_ = true;
            Queue(NoticeKind::End, current);
        }
    }
    tracks_[track] = entry;
    CapChain(*entry);
    Queue(NoticeKind::Start, entry);
    return entry;
}

// Appends to the track's queue. The delay counts on the track time of the entry before it; 0 or
// less means relative to that entry's completion.
std::shared_ptr<TrackEntry> AnimationState::Add(int track, const Animation& animation, bool loop,
                                                float delay) {
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    const std::shared_ptr<TrackEntry>& current = tracks_[track];
    if (!current) {
        auto entry = NewEntry(track, animation, loop, nullptr);
        // On an empty track the entry is current at once and its Start is reported now; the delay
        // only holds back its clock in AdvanceTrack.
        entry->delay_ = std::max(delay, 0.0f);
        tracks_[track] = entry;
        Queue(NoticeKind::Start, entry);
        return entry;
    }
    TrackEntry* last = current.get();
    while (last->next_) last = last->next_.get();
    auto entry = NewEntry(track, animation, loop, last);
    // The back link is weak because next_ owns the other direction; two owning links would keep
    // both entries alive forever.
    entry->previous_ = last->weak_from_this();
    if (delay <= 0.0f) {
        entry->autoDelay_ = true;
        // The fade is made to end at the completion: with TrackComplete at 2 s, a delay of 0 and a
        // mix of 0.2 s, the entry takes over at 1.8 s. A delay of -0.5 moves that to 1.3 s.
        entry->autoDelayBase_ = last->TrackComplete() + delay;
        entry->delay_ = entry->autoDelayBase_ - entry->mixDuration_;
    } else {
        entry->delay_ = delay;
    }
    last->next_ = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!CheckTrack(track)) return nullptr;
    const Animation* a = FindAnimation(name);
    // An unknown name leaves the track playing what it had.
    if (!a) return nullptr;
    auto entry = Set(track, *a, loop);
    // Outside a handler this delivers Start before returning, so an onStart put on the returned
    // entry comes too late for it.
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                                         float delay) {
    if (!CheckTrack(track)) return nullptr;
    const Animation* a = FindAnimation(name);
    if (!a) return nullptr;
    auto entry = Add(track, *a, loop, delay);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!CheckTrack(track)) return nullptr;
    auto entry = Set(track, EmptyAnimation(), false);
    // Set before Drain, so that handlers of this change already see the requested length.
    entry->SetMixDuration(mixDuration);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!CheckTrack(track)) return nullptr;
    auto entry = Add(track, EmptyAnimation(), false, delay);
    entry->SetMixDuration(mixDuration);
    Drain();
    return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (int t = 0; t < static_cast<int>(tracks_.size()); ++t)
        if (tracks_[t]) Set(t, EmptyAnimation(), false)->SetMixDuration(mixDuration);
    // Delivered after the loop, so no handler can change tracks_ while it is being walked.
    Drain();
}

void AnimationState::ClearTrack(int track) {
    Clear(track);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < static_cast<int>(tracks_.size()); ++t) Clear(t);
    Drain();
}

// Unlike Set, this leaves no fade and sends no Interrupt: the current entry and everything fading
// beneath it end at once, newest first.
void AnimationState::Clear(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
    std::shared_ptr<TrackEntry> current = std::move(tracks_[track]);
    tracks_[track].reset();
    DropQueue(*current);
    EndChain(std::move(current));
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    // May be an entry still waiting out its delay.
    return tracks_[track];
}

void AnimationState::DropQueue(TrackEntry& entry) {
    // Queued entries never started, so they end without notices.
    for (TrackEntry* n = entry.next_.get(); n; n = n->next_.get()) {
        // A caller may still hold a dropped entry, so it is marked as ended and cut from its
        // predecessor.
        n->ended_ = true;
        n->previous_.reset();
    }
    entry.next_.reset();
}

void AnimationState::EndChain(std::shared_ptr<TrackEntry> entry) {
    while (entry) {
        entry->ended_ = true;
        Queue(NoticeKind::End, entry);
        // Each link is moved out before its owner is let go, so the chain comes apart one entry at
        // a time; the queued notice keeps an entry alive until its End is delivered.
        entry = std::move(entry->mixingFrom_);
    }
}

// Keeps rapid changes from growing the fade chain without bound. With a limit of 2, D fading from
// C, B and A would keep C and B and end A.
void AnimationState::CapChain(TrackEntry& current) {
    TrackEntry* e = &current;
    for (int depth = 0; e->mixingFrom_ && depth < kMaxMixChain; ++depth) e = e->mixingFrom_.get();
    if (e->mixingFrom_) EndChain(std::move(e->mixingFrom_));
}

// --- time

void AnimationState::Update(float deltaSeconds) {
    // A negative step counts as 0. A step of 0 still runs, and can fire what sits at time 0 of a
    // new entry.
    const double delta = static_cast<double>(std::max(deltaSeconds, 0.0f)) * timeScale_;
    for (int t = 0; t < static_cast<int>(tracks_.size()); ++t)
        if (tracks_[t]) AdvanceTrack(t, delta);
    Drain();
}

void AnimationState::AdvanceTrack(int track, double delta) {
    // Has to come before the clocks move: a fade finishing in this step must stay linked for the
    // Apply that follows.
    PruneMixes(*tracks_[track]);
    {
        TrackEntry& current = *tracks_[track];
        if (current.delay_ > 0.0) {
            current.delay_ -= delta;
            if (current.delay_ > 0.0) return;
            // What is left after the delay is played: a delay of 0.1 s and a step of 0.25 s leave
            // 0.15 s.
            delta = -current.delay_;
            current.delay_ = 0.0;
        }
    }
    // A long step may run through several queued entries: each takes over at its delay.
    for (;;) {
        // Read again on every pass, because SwitchToNext puts a different entry in the slot.
        TrackEntry& current = *tracks_[track];
        if (TrackEntry* next = current.next_.get()) {
            // Converts track time to step time: 0.5 s left at time scale 2 is reached after 0.25
            // s, so a step of 0.4 s hands 0.15 s to the next entry. At a time scale of 0 the
            // switch never comes.
            const double remaining = next->delay_ - current.trackTime_;
            double toSwitch = 0.0;
            if (remaining > 0.0)
                toSwitch = current.timeScale_ > 0.0f ? remaining / current.timeScale_
                                                     : std::numeric_limits<double>::infinity();
            if (toSwitch <= delta) {
                AdvanceCurrent(current, toSwitch);
                // Dividing and multiplying by the time scale can round to just short of the delay;
                // this pins the clock to it.
                current.trackTime_ = std::max(current.trackTime_, next->delay_);
                SwitchToNext(track);
                delta -= toSwitch;
                continue;
            }
        }
        AdvanceCurrent(current, delta);
        return;
    }
}

void AnimationState::AdvanceCurrent(TrackEntry& entry, double delta) {
    const double from = entry.trackTime_;
    const double to = from + delta * entry.timeScale_;
    // Runs before begun_ is set, since that flag decides whether time 0 itself counts.
    QueueTimeNotices(entry, from, to);
    entry.trackTime_ = to;
    entry.begun_ = true;
    // From now on Set fades from this entry instead of skipping it.
    entry.shown_ = true;
    AdvanceMixing(entry, delta);
}

void AnimationState::AdvanceMixing(TrackEntry& to, double delta) {
    TrackEntry* from = to.mixingFrom_.get();
    if (!from) return;
    const double before = from->trackTime_;
    const double after = before + delta * from->timeScale_;
    // Handed over by the queue, it keeps its events until its fade ends; replaced, it fires nothing.
    if (!from->interrupted_) QueueTimeNotices(*from, before, std::min(after, from->emitUntil_));
    from->trackTime_ = after;
    from->begun_ = true;
    // Older fades run on beneath this one, each with its own mix clock.
    AdvanceMixing(*from, delta);
    // Mix time follows the track's step, not either entry's time scale, so slowing an entry does
    // not stretch its fade.
    to.mixTime_ = static_cast<float>(to.mixTime_ + delta);
    // A mix of 0 s is done on its first advance, yet the link stays until a later update prunes
    // it.
    if (to.mixTime_ >= to.mixDuration_) to.mixDone_ = true;
}

void AnimationState::PruneMixes(TrackEntry& entry) {
    // A fade that finished in an earlier update has had one Apply at full weight since, which put
    // the faded-out properties back: the old entries can go now.
    for (TrackEntry* e = &entry; e && e->mixingFrom_; e = e->mixingFrom_.get()) {
        if (e->mixDone_) {
            // Everything older was fading beneath this entry, so the whole tail ends and there is
            // nothing deeper to check.
            EndChain(std::move(e->mixingFrom_));
            return;
        }
    }
}

void AnimationState::QueueTimeNotices(TrackEntry& entry, double from, double to) {
    const bool inclusive = !entry.begun_;  // the first advance fires what sits at time 0
    if (to < from || (to == from && !inclusive)) return;
    // Open at the start and closed at the end, so a time on the border of two steps fires once: an
    // event at 0.5 belongs to the step that ends there, not to the one that starts there.
    auto fires = [&](double t) { return (t > from || (inclusive && t >= from)) && t <= to; };
    const Animation& anim = *entry.animation_;
    const double d = anim.duration;
    if (!entry.loop_ || d <= 0.0) {
        for (const Event& e : anim.events)
            if (fires(e.time)) Queue(NoticeKind::Event, entry.shared_from_this(), &e);
        // With a duration of 0 this fires on the first advance.
        if (fires(d)) Queue(NoticeKind::Complete, entry.shared_from_this());
        return;
    }
    // Written as a negated comparison so that a NaN also stops here, before the casts below.
    if (!(to / d < 1e15)) {  // beyond any real play time (and beyond int64 cycle counts)
        Log::Warning(data_->file + ": animation '" + anim.name + "' was advanced too far to report");
        return;
    }
    // For a 1 s loop moving from 0.9 to 2.1 the cycles are 0 to 2: completions fire at 1 and 2,
    // and cycle 2 adds only its events up to 0.1.
    int64_t first = static_cast<int64_t>(std::floor(from / d));
    const int64_t last = static_cast<int64_t>(std::floor(to / d));
    if (last - first > kMaxCyclesPerUpdate) {
        Log::Warning(data_->file + ": animation '" + anim.name + "' ran " + std::to_string(last - first) +
                     " loops in one update; only the last " + std::to_string(kMaxCyclesPerUpdate) +
                     " report");
        first = last - kMaxCyclesPerUpdate;
    }
    // Cycle by cycle: its events (one at the very end before the completion), then the completion.
    for (int64_t c = first; c <= last; ++c) {
        const double start = static_cast<double>(c) * d;
        for (const Event& e : anim.events)
            if (fires(start + e.time)) Queue(NoticeKind::Event, entry.shared_from_this(), &e);
        if (fires(start + d)) Queue(NoticeKind::Complete, entry.shared_from_this());
    }
}

void AnimationState::SwitchToNext(int track) {
    // These two owners keep both entries alive while the slot and links between them are
    // rewritten.
    std::shared_ptr<TrackEntry> current = tracks_[track];
    std::shared_ptr<TrackEntry> next = std::move(current->next_);
    next->previous_.reset();
    next->autoDelay_ = false;
    next->delay_ = 0.0;
    next->mixTime_ = 0.0f;
    // The limit is on the old entry's own clock: at 2 s, with a mix of 0.2 s and time scale 0.5,
    // it reports events up to 2.1 s. Unlike in Set, interrupted_ stays false, or those events
    // would be dropped.
    current->emitUntil_ = current->trackTime_ + static_cast<double>(next->mixDuration_) * current->timeScale_;
    next->mixingFrom_ = current;
    tracks_[track] = next;
    CapChain(*next);
    Queue(NoticeKind::Interrupt, current);
    Queue(NoticeKind::Start, next);
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Compared by address, so a second loaded copy of the same data is refused too; timelines
    // refer to bones and slots by index.
    if (&skeleton.data() != data_.get()) {
        Log::Error(data_->file + ": cannot pose a skeleton of " + skeleton.data().file);
        return;
    }
    PoseMixer::Apply(tracks_, skeleton);
}

// --- notices

void AnimationState::Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry, const Event* event) {
    notices_.push_back({kind, entry, event});
}

void AnimationState::Drain() {
    if (draining_) return;  // the pass under way delivers what handlers cause
    draining_ = true;
    // The size is read on every pass because handlers can append notices, which are then delivered
    // in this same loop.
    for (size_t i = 0; i < notices_.size(); ++i) {
        // Moved into a local, since an append may reallocate notices_ under a reference.
        const Notice notice = std::move(notices_[i]);
        Deliver(notice);
    }
    notices_.clear();
    draining_ = false;
    // Listeners removed by handlers were only flagged, which kept the indexes in Deliver valid.
    std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

void AnimationState::Deliver(const Notice& n) {
    TrackEntry& e = *n.entry;
    // An entry replaced or removed by a handler reports no more of what this step found.
    if ((n.kind == NoticeKind::Complete || n.kind == NoticeKind::Event) && (e.interrupted_ || e.ended_))
        return;

    if (n.kind == NoticeKind::Event) {
        if (e.onEvent) {
            auto handler = e.onEvent;  // the handler may replace itself
            handler(e, *n.event);
        }
    } else {
        const EntryHandler* own = nullptr;
        switch (n.kind) {
            case NoticeKind::Start:
                own = &e.onStart;
                break;
            case NoticeKind::Interrupt:
                own = &e.onInterrupt;
                break;
            case NoticeKind::End:
                own = &e.onEnd;
                break;
            default:
                own = &e.onComplete;
                break;
        }
        if (*own) {
            // Called through a copy, so the handler may assign a new one to the same member.
            auto handler = *own;
            handler(e);
        }
    }
    // Every listener hears a notice once its delivery has begun; listeners added meanwhile hear
    // from the next notice on.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        // Holding the listener keeps it alive if a handler adds another and the vector
        // reallocates.
        std::shared_ptr<Listener> l = listeners_[i];
        if (l->removed || l->kind != n.kind) continue;
        if (n.kind == NoticeKind::Event)
            l->onEvent(e, *n.event);
        else
            l->onEntry(e);
    }
}

AnimationListenerId AnimationState::AddListener(NoticeKind kind, EntryHandler onEntry, EventHandler onEvent) {
    // An empty handler is refused with 0, so Deliver can call the one matching the kind without
    // testing it.
    if (!onEntry && !onEvent) return 0;
    auto l = std::make_shared<Listener>();
    l->id = nextListenerId_++;
    l->kind = kind;
    l->onEntry = std::move(onEntry);
    l->onEvent = std::move(onEvent);
    listeners_.push_back(l);
    return l->id;
}

AnimationListenerId AnimationState::AddStartListener(EntryHandler h) {
    return AddListener(NoticeKind::Start, std::move(h), {});
}
AnimationListenerId AnimationState::AddInterruptListener(EntryHandler h) {
    return AddListener(NoticeKind::Interrupt, std::move(h), {});
}
AnimationListenerId AnimationState::AddEndListener(EntryHandler h) {
    return AddListener(NoticeKind::End, std::move(h), {});
}
AnimationListenerId AnimationState::AddCompleteListener(EntryHandler h) {
    return AddListener(NoticeKind::Complete, std::move(h), {});
}
AnimationListenerId AnimationState::AddEventListener(EventHandler h) {
    return AddListener(NoticeKind::Event, {}, std::move(h));
}

bool AnimationState::RemoveListener(AnimationListenerId id) {
    // A flagged listener counts as gone: removing it twice during a pass returns false the second
    // time.
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const auto& l) { return l->id == id && !l->removed; });
    if (it == listeners_.end()) return false;
    if (draining_)
        (*it)->removed = true;  // erased once the pass is over
    else
        listeners_.erase(it);
    return true;
}

}  // namespace engine
