/*
 * Runs tweens from a reusable array of slots, where an id is good only while its slot still holds
 * the same serial. Tick adds the frame's time to each slot that is due, and Advance turns the
 * total into progress for Apply or passes the tween to Finish. Drivers and completions may call
 * back into the system, so slots are read again by index after such calls, and a kill made during
 * a driver call is only noted until that call returns. The Tween methods forward through Find and
 * do nothing when there is no system.
 */
#include "engine/tween/tween_system.h"

#include <cmath>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Frame deltas are floats summed in double; this keeps 64 steps of 1/64 s from missing 1 s.
constexpr double kTimeEpsilon = 1e-6;
// Process-wide, so a handle kept from an earlier engine never names a tween of a later one.
uint64_t g_nextSerial = 1;

}  // namespace

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Get() {
    Engine& engine = Engine::Get();
    if (TweenSystem* system = engine.GetSystem<TweenSystem>()) return *system;
    return engine.AddSystem(std::make_unique<TweenSystem>());
}

TweenSystem* TweenSystem::Find() {
    // Never creates the system, so a handle can be used when no engine exists.
    return Engine::Exists() ? Engine::Get().GetSystem<TweenSystem>() : nullptr;
}

Tween TweenSystem::Add(const TweenOwner& owner, std::unique_ptr<TweenDriver> driver, float duration) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        // May move the whole array, so no Slot reference or pointer survives a call that can add a
        // tween.
        slots_.emplace_back();
        free_.reserve(slots_.capacity());  // so releasing a slot never allocates
    }
    // A reused slot was reset by Release, so the settings not assigned here hold their defaults.
    Slot& s = slots_[index];
    s.serial = g_nextSerial++;
    s.owner = owner.life();
    s.sceneObject = owner.sceneObject();
    s.driver = std::move(driver);
    s.duration = duration > 0.0f ? duration : 0.0f;  // also NaN
    // Tick raises tick_ before its pass. With tick_ at 7, a tween made between frames is born at 7
    // and moves in pass 8; one made during pass 8 is born at 8 and is skipped until pass 9.
    s.bornTick = tick_;
    ++active_;
    return Tween(TweenId{index, s.serial});
}

TweenSystem::Slot* TweenSystem::Lookup(TweenId id) {
    // Free slots have serial 0, so without the first test a default id would match one.
    if (id.serial == 0 || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.serial == id.serial ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Lookup(TweenId id) const {
    return const_cast<TweenSystem*>(this)->Lookup(id);
}

bool TweenSystem::IsActive(TweenId id) const {
    const Slot* s = Lookup(id);
    // Already false during the tween's last driver call, and so in its completion.
    return s && !s->finishing;
}

void TweenSystem::Tick() {
    SLOWSHOT_ASSERT(!ticking_,
                    "TweenSystem::Tick inside a tween's own call: the engine ticks tweens once per "
                    "frame; a tween started from a completion moves from the next frame");
    ticking_ = true;
    ++tick_;
    // Read once, so all tweens in a pass move by the same two deltas.
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens made during this pass are either past `n` or carry this tick's number: both wait.
    const uint32_t n = static_cast<uint32_t>(slots_.size());
    for (uint32_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (s.serial == 0 || s.bornTick == tick_) continue;
        // A dead owner ends the tween without touching its driver, which may refer to what the
        // owner held.
        if (!s.owner) {
            Release(i);
            continue;
        }
        s.elapsed += s.unscaled ? unscaled : scaled;
        // Has to be the last step for this slot: a driver or completion run from here can add
        // tweens and leave `s` dangling.
        Advance(i);
    }
    ticking_ = false;
}

void TweenSystem::Advance(uint32_t i) {
    if (slots_[i].elapsed + kTimeEpsilon < slots_[i].delay) return;
    // False means that the driver killed its own tween while reading the start value; Finish then
    // carries out that kill.
    if (!slots_[i].started && !Begin(i)) {
        Finish(i, slots_[i].killCompletes);
        return;
    }
    const Slot& s = slots_[i];
    const double local = s.elapsed - s.delay;
    bool done;
    float progress = 1.0f;
    // Handled apart because the cycle count below divides by the duration.
    if (s.duration <= 0.0f) {
        done = s.loops >= 0;  // endless zero-length cycles just hold the end value
    } else {
        done = s.loops >= 0 && local + kTimeEpsilon >= static_cast<double>(s.duration) * s.loops;
        if (!done) {
            // Whole part: cycles completed; fraction: progress in the current one. With duration 2
            // and 2.5 s gone, cycles is 1.25, so progress is 0.25, or 0.75 when yoyo runs the odd
            // cycle backwards.
            const double cycles = local / s.duration;
            const double whole = std::floor(cycles);
            progress = static_cast<float>(cycles - whole);
            if (s.loopType == LoopType::Yoyo && static_cast<int64_t>(whole) % 2 == 1)
                progress = 1.0f - progress;
        }
    }
    if (done) {
        // Finish sets the exact final value, so the overshoot of the last frame does not show.
        Finish(i, true);
        return;
    }
    if (!Apply(i, progress)) Finish(i, slots_[i].killCompletes);
}

// Where the tween comes to rest, also when a completing kill cuts it short: two yoyo cycles rest
// at 0, three at 1, and an endless tween at 1.
float TweenSystem::FinalProgress(const Slot& s) const {
    // An even number of yoyo cycles ends where it began.
    return s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0 ? 0.0f : 1.0f;
}

bool TweenSystem::Begin(uint32_t i) {
    slots_[i].started = true;
    // The raw pointer stays good if slots_ grows during the call, because only the owning
    // unique_ptr moves.
    TweenDriver* driver = slots_[i].driver.get();
    if (!driver) return true;
    // Makes Kill wait; otherwise Release would destroy the driver while its own method is running.
    slots_[i].inCall = true;
    driver->Begin();  // may add tweens, so slots_ is read afresh below
    slots_[i].inCall = false;
    return !slots_[i].killRequested;
}

bool TweenSystem::Apply(uint32_t i, float progress) {
    Slot& s = slots_[i];
    TweenDriver* driver = s.driver.get();
    if (!driver) return true;
    // A curve takes precedence over the named ease. Either may give a k outside [0, 1].
    const float k = s.curve ? s.curve->EvaluateNormalized(progress) : EvaluateEase(s.ease, progress);
    s.inCall = true;
    driver->Apply(k);
    // Indexed again because `s` may dangle once the driver has added a tween.
    slots_[i].inCall = false;
    return !slots_[i].killRequested;
}

void TweenSystem::Finish(uint32_t i, bool complete) {
    if (slots_[i].finishing) return;
    // Set before the last driver calls, so that a kill from inside them returns false instead of
    // finishing the tween twice.
    slots_[i].finishing = true;
    if (complete && slots_[i].owner) {
        if (!slots_[i].started) Begin(i);  // killed during its delay: it still ends at its end value
        Apply(i, FinalProgress(slots_[i]));
    }
    Slot& s = slots_[i];
    // Callback and owner are taken out of the slot because Release wipes it. The owner is tested
    // again before the callback, as the last driver call may have destroyed it.
    std::function<void()> callback = complete ? std::move(s.onComplete) : nullptr;
    const Handle<const Object> owner = s.owner;
    Release(i);
    // Freed first: the callback may start tweens, kill others, or ask after this one.
    if (callback && owner) callback();
}

void TweenSystem::Release(uint32_t i) {
    // Back to serial 0, which makes every handle to the old tween miss; the driver, curve and
    // callback are destroyed here.
    slots_[i] = Slot{};
    free_.push_back(i);
    --active_;
}

bool TweenSystem::Kill(TweenId id, bool complete) {
    Slot* s = Lookup(id);
    if (!s || s->finishing) return false;
    if (s->inCall) {
        s->killRequested = true;
        // Once one kill has asked for completion, a later plain kill does not take it back.
        s->killCompletes = s->killCompletes || complete;
        return true;
    }
    Finish(id.index, complete);
    return true;
}

int TweenSystem::KillAll(const Object& owner, bool complete) {
    // Tweens that completions start along the way are not this call's business.
    const uint64_t before = g_nextSerial;
    int killed = 0;
    // The size is read on each round because completions run by Kill can grow the array.
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.serial == 0 || s.serial >= before || !s.owner.Is(&owner)) continue;
        // Also counts a tween that is inside its driver call and ends only when that returns.
        if (Kill(TweenId{i, s.serial}, complete)) ++killed;
    }
    return killed;
}

void TweenSystem::OnSceneUnloading(Scene& scene) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        // A running driver must not be freed under its own call; if its owner dies, a later Tick
        // drops the slot.
        if (s.serial == 0 || s.inCall) continue;
        const GameObject* object = s.sceneObject.Get();
        if (!s.owner || (object && &object->scene() == &scene)) Release(i);
    }
}

void TweenSystem::SetEase(TweenId id, Ease ease) {
    if (Slot* s = Lookup(id)) {
        s->ease = ease;
        // Needed for the new ease to show, since Apply prefers a curve when there is one.
        s->curve.reset();
    }
}

void TweenSystem::SetEase(TweenId id, AnimationCurve curve) {
    if (Slot* s = Lookup(id)) s->curve = std::move(curve);
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
    // The comparison is false for NaN too, which therefore means no delay.
    if (Slot* s = Lookup(id)) s->delay = seconds > 0.0f ? seconds : 0.0f;
}

void TweenSystem::SetUpdate(TweenId id, bool unscaled) {
    if (Slot* s = Lookup(id)) s->unscaled = unscaled;
}

void TweenSystem::SetLoops(TweenId id, int loops, LoopType type) {
    if (Slot* s = Lookup(id)) {
        // Any negative count becomes -1, the value Advance reads as endless.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
}

void TweenSystem::SetSnapping(TweenId id, bool snapping) {
    // Delayed calls have no driver, so there is nothing to round.
    if (Slot* s = Lookup(id); s && s->driver) s->driver->SetSnapping(snapping);
}

void TweenSystem::SetOnComplete(TweenId id, std::function<void()> callback) {
    // Still counts during the tween's last driver call, because Finish picks up the callback after
    // it.
    if (Slot* s = Lookup(id)) s->onComplete = std::move(callback);
}

// --- Tween handle and owner

TweenOwner::TweenOwner(const GameObject& object) : life_(&object), sceneObject_(&object) {}
TweenOwner::TweenOwner(const Component& component)
    : life_(&component), sceneObject_(&component.gameObject()) {}
// Tied to the life of the game object, not of the transform itself.
TweenOwner::TweenOwner(const Transform& transform) : TweenOwner(transform.gameObject()) {}
// Leaves sceneObject_ empty, so OnSceneUnloading finds no scene to match.
TweenOwner::TweenOwner(const Object& object) : life_(&object) {}

bool Tween::IsActive() const {
    const TweenSystem* s = TweenSystem::Find();
    return s && s->IsActive(id_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenSystem* s = TweenSystem::Find()) s->SetEase(id_, ease);
    // Returned even when nothing was set, so a chain of setters works on a dead handle.
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (TweenSystem* s = TweenSystem::Find()) s->SetEase(id_, std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenSystem* s = TweenSystem::Find()) s->SetDelay(id_, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenSystem* s = TweenSystem::Find()) s->SetUpdate(id_, unscaled);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenSystem* s = TweenSystem::Find()) s->SetLoops(id_, loops, type);
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenSystem* s = TweenSystem::Find()) s->SetSnapping(id_, snapping);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenSystem* s = TweenSystem::Find()) s->SetOnComplete(id_, std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    // The id is kept, but once the slot is released its serial no longer matches and further calls
    // do nothing.
    if (TweenSystem* s = TweenSystem::Find()) s->Kill(id_, complete);
}

}  // namespace engine
