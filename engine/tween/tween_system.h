#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_driver.h"

namespace engine {

class GameObject;

/// Runs every tween and delayed call; advanced in frame step 5. A tween made before the step
/// moves in it (a tween made in Update moves in the same frame); one made during the step (from
/// a completion) waits for the next frame. Storage is reused, so running tweens cost no
/// allocation per frame. Game code reaches it through `Tweens`.
class TweenSystem : public EngineSystem {
public:
    TweenSystem() = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem() override;

    /// The engine's tween system, added to the engine on first use.
    /// @warning Needs a live engine. Start-up should add it (Engine::AddSystem): made first from
    /// inside another system's step (a contact handler in the physics step), it would join the
    /// engine's list of systems while the engine walks that list.
    static TweenSystem& Get();
    /// The engine's tween system if there is an engine and it has one, else null.
    static TweenSystem* Find();

    bool singleInstance() const override { return true; }
    /// Frame step 5. @warning Not from inside a tween's own call (a completion, a driver).
    void Tick() override;
    /// Drops, silently, every tween whose owner lives in `scene`.
    void OnSceneUnloading(Scene& scene) override;

    /// Starts a tween of `duration` seconds driven by `driver` (null: a delayed call).
    Tween Add(const TweenOwner& owner, std::unique_ptr<TweenDriver> driver, float duration);
    bool IsActive(TweenId id) const;
    /// See Tween::Kill. False when the tween was not running.
    bool Kill(TweenId id, bool complete);
    /// Kills every tween of `owner`; returns how many.
    int KillAll(const Object& owner, bool complete);
    /// Tweens running or waiting out their delay.
    size_t activeCount() const { return active_; }

    // Settings, see Tween.
    void SetEase(TweenId id, Ease ease);
    void SetEase(TweenId id, AnimationCurve curve);
    void SetDelay(TweenId id, float seconds);
    void SetUpdate(TweenId id, bool unscaled);
    void SetLoops(TweenId id, int loops, LoopType type);
    void SetSnapping(TweenId id, bool snapping);
    void SetOnComplete(TweenId id, std::function<void()> callback);

private:
    struct Slot {
        uint64_t serial = 0;  // 0: free
        Handle<const Object> owner;
        Handle<const GameObject> sceneObject;
        std::unique_ptr<TweenDriver> driver;
        std::function<void()> onComplete;
        std::optional<AnimationCurve> curve;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;  // -1: forever
        float duration = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0;  // seconds since it was made, delay included
        uint64_t bornTick = 0;
        bool unscaled = false;
        bool started = false;
        bool finishing = false;
        bool inCall = false;         // its driver is running: a kill now must wait for the call to return
        bool killRequested = false;  // asked for while one of its own calls ran
        bool killCompletes = false;
    };

    Slot* Lookup(TweenId id);
    const Slot* Lookup(TweenId id) const;
    void Advance(uint32_t index);
    // Jumps to the end (with `complete`), frees the slot, then calls the completion.
    void Finish(uint32_t index, bool complete);
    // Call into the tween's driver; false when the tween was killed from inside the call.
    bool Begin(uint32_t index);
    bool Apply(uint32_t index, float progress);
    float FinalProgress(const Slot& slot) const;
    void Release(uint32_t index);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t active_ = 0;
    uint64_t tick_ = 0;
    bool ticking_ = false;
};

}  // namespace engine
