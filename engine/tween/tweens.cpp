/*
 * Starts value, path and delayed-call tweens and kills them by owner. Each value or path tween is
 * a driver handed to the TweenSystem with an owner and a duration: Begin reads the start value
 * where one is needed, and Apply turns a progress k into a write on the target. The transform
 * helpers build on To, holding the transform's address and passing the transform as owner, so the
 * tween and the object it writes to are tied together.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/path/vertex_path.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// k is not clamped here, so progress beyond 1 passes the end: 0 to 10 at k = 1.1 gives 11.
float Interpolate(float a, float b, float k) { return a + (b - a) * k; }
Vec2 Interpolate(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
Vec3 Interpolate(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
// Works in float because b - a can be negative, then clamps before the cast, since converting an
// out-of-range float to uint8_t is undefined. From 200 to 250 at k = 1.2 the sum is 260, stored as
// 255.
uint8_t Channel(uint8_t a, uint8_t b, float k) {
    const float v = std::round(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * k);
    return static_cast<uint8_t>(Clamp(v, 0.0f, 255.0f));
}
Color Interpolate(Color a, Color b, float k) {
    return {Channel(a.r, b.r, k), Channel(a.g, b.g, k), Channel(a.b, b.b, k), Channel(a.a, b.a, k)};
}

float Snap(float v) { return std::round(v); }
Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }
Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
Color Snap(Color c) { return c; }  // already whole

template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    void Begin() override {
        // Read here and not in the constructor, so a value changed between creation and start is
        // respected. Without a getter the start stays at T's default.
        if (getter_) start_ = getter_();
    }
    void Apply(float k) override {
        const T v = Interpolate(start_, end_, k);
        // Only the written value is rounded; start_ and end_ keep their fractions, so rounding
        // never builds up. From 0 to 5 at k = 0.5, snapping writes 3.
        if (setter_) setter_(snapping_ ? Snap(v) : v);
    }
    void SetSnapping(bool snapping) override { snapping_ = snapping; }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    bool snapping_ = false;
};

class PathDriver final : public TweenDriver {
public:
    PathDriver(Transform& target, const BezierPath& path) : target_(&target), path_(path) {}
    // Nothing to read: the path alone gives the positions, so the target jumps onto it at the
    // first Apply wherever it stood.
    void Begin() override {}
    void Apply(float k) override {
        target_->SetPosition(path_.GetPointAtTime(k, EndOfPathInstruction::Stop));
    }

private:
    Transform* target_;  // lives as long as the tween's owner, its game object
    VertexPath path_;
};

}  // namespace

// The body lives in this source file, so other files can use only the types instantiated below. A
// new value type needs its Interpolate and Snap overloads and an instantiation line as well as a
// place in TweenValue.
template <TweenValue T>
Tween Tweens::To(TweenOwner owner, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    return TweenSystem::Get().Add(
        owner, std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), endValue), duration);
}

template Tween Tweens::To<float>(TweenOwner, std::function<float()>, std::function<void(float)>, float,
                                 float);
template Tween Tweens::To<Vec2>(TweenOwner, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween Tweens::To<Vec3>(TweenOwner, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween Tweens::To<Color>(TweenOwner, std::function<Color()>, std::function<void(Color)>, Color,
                                 float);

Tween Tweens::Move(Transform& target, Vec3 endValue, float duration) {
    Transform* t = &target;
    return To<Vec3>(
        target, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, endValue, duration);
}

Tween Tweens::LocalMove(Transform& target, Vec3 endValue, float duration) {
    Transform* t = &target;
    return To<Vec3>(
        target, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, endValue,
        duration);
}

Tween Tweens::LocalMoveY(Transform& target, float endValue, float duration) {
    Transform* t = &target;
    // The setter reads the position afresh on each write and replaces only y, so x and z changed
    // meanwhile by other code survive.
    return To<float>(
        target, [t] { return t->localPosition().y; },
        [t](float y) {
            Vec3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        endValue, duration);
}

Tween Tweens::Scale(Transform& target, Vec2 endValue, float duration) {
    Transform* t = &target;
    return To<Vec2>(
        target, [t] { return t->localScale(); }, [t](Vec2 s) { t->SetLocalScale(s); }, endValue, duration);
}

Tween Tweens::Scale(Transform& target, float uniformEndValue, float duration) {
    return Scale(target, Vec2{uniformEndValue, uniformEndValue}, duration);
}

Tween Tweens::LocalRotate(Transform& target, float endDegrees, float duration) {
    Transform* t = &target;
    // Degrees are blended as a plain number with no shortest-way search: a start read as 350 with
    // an end of 10 turns back through 180.
    return To<float>(
        target, [t] { return t->localRotation(); }, [t](float r) { t->SetLocalRotation(r); }, endDegrees,
        duration);
}

Tween Tweens::Path(Transform& target, const BezierPath& path, float duration) {
    return TweenSystem::Get().Add(target, std::make_unique<PathDriver>(target, path), duration);
}

Tween Tweens::DelayedCall(TweenOwner owner, float seconds, std::function<void()> callback, bool unscaled) {
    // No driver, since there is no value to move: the duration is the wait and completion runs the
    // callback.
    Tween t = TweenSystem::Get().Add(owner, nullptr, seconds);
    return t.SetUpdate(unscaled).OnComplete(std::move(callback));
}

int Tweens::KillAll(TweenOwner owner, bool complete) {
    // An absent system or an owner whose object is gone means there is nothing to kill, so both
    // give 0.
    TweenSystem* system = TweenSystem::Find();
    const Object* object = owner.life().Get();
    return system && object ? system->KillAll(*object, complete) : 0;
}

}  // namespace engine
