#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "combat/aim_mark.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/raycast_hit_2d.h"

namespace slowshot {

/// The aim line: drawn from the muzzle along the gun's axis while the player aims, bounced once
/// off the first surface of maskLine, and the bookkeeping of which targets it passes over. Each
/// target hears OnRaycastIn once when the line reaches it and OnRaycastOut once when the line
/// leaves it, is switched off or finds nothing. It never damages anything.
///
/// Every target it crosses wears a marker in the colour of its AimMark (a hostage a warning, a
/// counted head its own), so the player sees what the shot would reach before taking it.
///
/// Two ray casts per frame while on; the lists are reused, so tracking allocates nothing once warm.
/// Targets are kept as weak handles: a destroyed target is skipped, never told anything.
class PlayerGunLine : public engine::Component {
public:
    // --- scene data
    /// Layers that stop and bounce the line (category bits).
    uint16_t maskLine = 0;
    /// Layers of targets to track (category bits).
    uint16_t maskTarget = 0;
    /// Length of the line and of each cast, world units.
    float length = 20.0f;
    float width = 0.04f;
    engine::Color color{255, 50, 50, 200};
    int order = 50;
    /// The markers: above the line and the covers, below the floating labels.
    int markerOrder = 65;
    /// Marker colours by AimMark.
    engine::Color targetColor{255, 255, 255, 220};
    engine::Color hostageColor{255, 176, 32, 255};
    engine::Color headColor{96, 236, 120, 255};
    /// Marker corners: how far each arm reaches along the box's side, and the gap around the box,
    /// world units.
    float markerArm = 0.18f;
    float markerGap = 0.08f;
    float markerWidth = 0.05f;

    /// A crossed target's marker: its collider's box now and how it is marked.
    struct Marker {
        engine::Bounds2D box;
        AimMark mark = AimMark::Target;
    };

    /// Empty lists, line off. The player calls it from its Init (so again after every revive).
    void Init();
    bool isInit() const { return isInit_; }

    bool Enable() const { return enable_; }
    /// On: two points at the line's position. Off: ClearTarget, no points. Shown exactly when on.
    void SetEnable(bool enable);

    /// One frame while on: `pos` is the muzzle (world), `direct` the gun axis (any length but 0).
    void OnUpdate(engine::Vec2 pos, engine::Vec2 direct);
    /// One tracking step along a ray of `length` from `origin` along unit `direct`.
    void CheckTarget(engine::Vec2 origin, engine::Vec2 direct);
    /// OnRaycastOut to every tracked target that still exists, then none is tracked.
    void ClearTarget();

    /// The drawn points: 0 (off), 2 (no bounce) or 3 (bounced), world units.
    std::span<const engine::Vec2> linePoints() const { return {points_.data(), pointCount_}; }
    /// The last line cast.
    const engine::RaycastHit2D& hit() const { return _hit; }
    /// The targets of the last tracking step, in ray order (handles may read absent by now).
    std::span<const engine::Handle<engine::Collider2D>> targets() const { return oldCollTarget; }

    /// The markers of the targets the last tracking step crossed, at their boxes now: none while
    /// off, none for a target that is gone, disabled or marked AimMark::None.
    void CollectMarkers(std::vector<Marker>& out) const;
    engine::Color MarkerColor(AimMark mark) const;

    /// Switching the component off delivers the pending out notices too.
    void OnDisable() override;
    void Draw(engine::RenderList& list) override;
    SLOWSHOT_CLONEABLE(PlayerGunLine)

private:
    static bool Contains(const std::vector<engine::Handle<engine::Collider2D>>& list,
                         const engine::Collider2D* collider);
    static void NotifyIn(engine::Collider2D& collider);
    static void NotifyOut(engine::Collider2D& collider);

    bool isInit_ = false;
    bool enable_ = false;
    engine::RaycastHit2D _hit;
    std::vector<engine::RaycastHit2D> hits_;
    std::vector<engine::Handle<engine::Collider2D>> collTargets;
    std::vector<engine::Handle<engine::Collider2D>> oldCollTarget;
    std::vector<Marker> markers_;  // reused by Draw
    std::array<engine::Vec2, 3> points_{};
    size_t pointCount_ = 0;
};

}  // namespace slowshot
