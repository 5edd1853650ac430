#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class Component;
class GameObject;
class Transform;

/// How a looping tween starts each new cycle: from its start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// Who a tween belongs to. The tween is dropped silently (no setter call, no callback) once its
/// owner is destroyed, and with its owner's scene when that scene unloads. An owner that is a
/// plain Object (not a game object or a component) has no scene: only its death ends the tween.
/// @warning A component owner must already be attached to its game object.
class TweenOwner {
public:
    TweenOwner(const GameObject& object);
    TweenOwner(const Component& component);
    TweenOwner(const Transform& transform);
    TweenOwner(const Object& object);

    const Handle<const Object>& life() const { return life_; }
    const Handle<const GameObject>& sceneObject() const { return sceneObject_; }

private:
    Handle<const Object> life_;
    Handle<const GameObject> sceneObject_;
};

/// Names one tween; `index` is its slot, `serial` (unique for the process, 0 = none) tells a
/// reused slot from the tween that held it before.
struct TweenId {
    uint32_t index = 0;
    uint64_t serial = 0;
    bool operator==(const TweenId&) const = default;
};

/// A weak handle to a running tween, for setting it up and for stopping it. Every call on a
/// finished, killed or never-started handle does nothing, so a kept handle is always harmless.
/// Setters are meant for the frame the tween is made in; the settings apply from its next step.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }
    /// Running, or waiting out its delay.
    bool IsActive() const;

    /// The ease of each cycle; OutQuad until set.
    Tween& SetEase(Ease ease);
    /// An authored ease: the curve over its keys' time span, read as progress (0 = start value,
    /// 1 = end value; values beyond overshoot).
    Tween& SetEase(AnimationCurve curve);
    /// Seconds to wait before starting. The start value is read when the wait ends.
    Tween& SetDelay(float seconds);
    /// Runs on unscaled time (ignores the time scale, pauses and slow motion) when true.
    Tween& SetUpdate(bool unscaled);
    /// `loops` cycles in all (-1: forever, never completes); 0 and 1 both mean one cycle.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Rounds every value it sets to whole units.
    Tween& SetSnapping(bool snapping);
    /// Called once when the tween ends by itself or by Kill(true), after the end value is set;
    /// never after its owner is destroyed. Replaces an earlier callback.
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween. With `complete`, it first jumps to its end value and calls its completion.
    void Kill(bool complete = false);

private:
    TweenId id_;
};

}  // namespace engine
