#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/path/bezier_path.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

/// Values a tween can carry. Colours move channel by channel and stay within 0..255.
template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Color>;

/// Starting tweens. Each returns a weak handle for chaining its settings:
///   Tweens::Scale(cell.transform(), 1.1f, 0.5f).SetEase(Ease::OutQuint).OnComplete([this] { ... });
/// Defaults: ease OutQuad, no delay, scaled time, one cycle. Durations are seconds; a duration of
/// 0 (or less) reaches its end value on the tween's first step.
class Tweens {
public:
    /// Moves a value from what `getter` reads when the tween starts (after its delay) to
    /// `endValue`, writing it through `setter` every frame.
    /// @warning The getter and setter must only touch things that live as long as `owner`.
    template <TweenValue T>
    static Tween To(TweenOwner owner, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration);

    /// World position (z included).
    static Tween Move(Transform& target, Vec3 endValue, float duration);
    static Tween LocalMove(Transform& target, Vec3 endValue, float duration);
    /// Local height only.
    static Tween LocalMoveY(Transform& target, float endValue, float duration);
    /// Local scale.
    static Tween Scale(Transform& target, Vec2 endValue, float duration);
    static Tween Scale(Transform& target, float uniformEndValue, float duration);
    /// Local rotation in degrees, counter-clockwise; 370 turns a whole turn and ten degrees more.
    static Tween LocalRotate(Transform& target, float endDegrees, float duration);
    /// Moves the world position along `path` at even speed (its vertex path's arc length); the
    /// ease shapes the progress along it, clamped to the path's ends.
    static Tween Path(Transform& target, const BezierPath& path, float duration);

    /// Calls `callback` after `seconds` of scaled (or, with `unscaled`, real) time, unless
    /// `owner` is gone by then. Kill(true) on its handle calls it at once.
    static Tween DelayedCall(TweenOwner owner, float seconds, std::function<void()> callback, bool unscaled);

    /// Kills every tween and delayed call owned by exactly `owner` (a transform stands for its
    /// game object); returns how many.
    static int KillAll(TweenOwner owner, bool complete = false);
};

}  // namespace engine
