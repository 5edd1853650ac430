/*
 * Casts the aim line from the muzzle, reflects it once off a maskLine surface and tracks the
 * targets that a second cast along the last segment crosses. Comparing this step's targets with
 * those of the step before decides who gets an in or out notice. Init must run before OnUpdate has
 * an effect, and SetEnable switches the line. Draw uses the points and targets left by the last
 * update.
 */
#include "combat/player_gun_line.h"

#include <algorithm>

#include "combat/ray_math.h"
#include "combat/raycast_interface.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_list.h"

namespace slowshot {

void PlayerGunLine::Init() {
    // Both lists are emptied before the line goes off, so ClearTarget finds nobody to notify.
    collTargets.clear();
    oldCollTarget.clear();
    SetEnable(false);
    isInit_ = true;
}

void PlayerGunLine::SetEnable(bool enable) {
    enable_ = enable;
    if (enable) {
        const engine::Vec2 here = transform().position().xy();
        // Until the next OnUpdate the line has two equal points and therefore no length.
        points_ = {here, here, here};
        pointCount_ = 2;
    } else {
        ClearTarget();
        pointCount_ = 0;
    }
}

void PlayerGunLine::OnUpdate(engine::Vec2 pos, engine::Vec2 direct) {
    if (!isInit_) return;
    // The position follows the muzzle even while the line is off, so SetEnable starts it at the
    // latest one.
    transform().SetPosition(pos);
    // A zero direction cannot be normalised; the points and targets of the last step then stay.
    if (!enable_ || direct.SqrLength() == 0.0f) return;
    const engine::Vec2 d = direct.Normalized();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    points_[0] = pos;
    _hit = world.Raycast(pos, d, length, maskLine, true);
    if (_hit) {
        const engine::Vec2 bounced = Reflect(d, _hit.normal);
        points_[1] = _hit.point;
        // The bounce only gets the length left over: with length 20 and a hit at 8, the second
        // segment is 12 long.
        points_[2] = _hit.point + bounced * (length - _hit.distance);
        pointCount_ = 3;
        CheckTarget(_hit.point, bounced);
    } else {
        points_[1] = pos + d * length;
        pointCount_ = 2;
        CheckTarget(pos, d);
    }
}

void PlayerGunLine::CheckTarget(engine::Vec2 origin, engine::Vec2 direct) {
    engine::PhysicsWorld::Get().RaycastAll(origin, direct, length, maskTarget, true, hits_);
    // Crossing nothing is treated like switching off: all tracked targets get their out notice.
    if (hits_.empty()) {
        ClearTarget();
        return;
    }
    collTargets.clear();
    for (const engine::RaycastHit2D& h : hits_)
        if (h.collider) collTargets.push_back(h.collider);
    // Notices may disable or destroy targets; the handles read absent then and are skipped.
    for (const auto& target : collTargets)
        if (engine::Collider2D* c = target.Get(); c && !Contains(oldCollTarget, c)) NotifyIn(*c);
    // With A and B tracked before and B and C crossed now, C hears in, A hears out and B hears
    // nothing.
    for (const auto& target : oldCollTarget)
        if (engine::Collider2D* c = target.Get(); c && !Contains(collTargets, c)) NotifyOut(*c);
    // Stored last, because both loops above need the previous step's list.
    oldCollTarget.assign(collTargets.begin(), collTargets.end());
}

void PlayerGunLine::ClearTarget() {
    // Swapped out first: an out notice may switch the line off again.
    collTargets.swap(oldCollTarget);
    oldCollTarget.clear();
    for (const auto& target : collTargets)
        if (engine::Collider2D* c = target.Get()) NotifyOut(*c);
    collTargets.clear();
}

// The on/off flag stays as it is, so targets still crossed after re-enabling hear in again at the
// next tracking step.
void PlayerGunLine::OnDisable() { ClearTarget(); }

void PlayerGunLine::CollectMarkers(std::vector<Marker>& out) const {
    out.clear();
    if (!enable_) return;
    for (const auto& target : oldCollTarget) {
        const engine::Collider2D* c = target.Get();
        // The box is read at call time, so a marker follows a target that moved since the tracking
        // step.
        if (!c || !c->isActiveAndEnabled()) continue;
        const auto* r = c->gameObject().GetComponent<RaycastInterface>();
        // A collider without a RaycastInterface is tracked but gets no marker.
        const AimMark mark = r ? r->aimMark() : AimMark::None;
        if (mark != AimMark::None) out.push_back({c->bounds(), mark});
    }
}

engine::Color PlayerGunLine::MarkerColor(AimMark mark) const {
    switch (mark) {
        case AimMark::Hostage:
            return hostageColor;
        case AimMark::Head:
            return headColor;
        case AimMark::None:
        case AimMark::Target:
            break;
    }
    return targetColor;
}

void PlayerGunLine::Draw(engine::RenderList& list) {
    if (!enable_ || pointCount_ < 2) return;
    list.Line(linePoints(), width, color, order);
    CollectMarkers(markers_);
    for (const Marker& m : markers_) {
        const engine::Vec2 lo = m.box.min - engine::Vec2{markerGap, markerGap};
        const engine::Vec2 hi = m.box.max + engine::Vec2{markerGap, markerGap};
        const engine::Color c = MarkerColor(m.mark);
        // One bracket per corner, its arms running along the box's sides.
        const std::array<engine::Vec2, 4> corners{{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}};
        for (const engine::Vec2 corner : corners) {
            // The exact comparison holds because the corners are copies of lo and hi. Arms point
            // inwards: for a box from x 1 to 2 the corners lie at 0.92 and 2.08, and the arms end
            // at 1.10 and 1.90.
            const float dx = corner.x == lo.x ? markerArm : -markerArm;
            const float dy = corner.y == lo.y ? markerArm : -markerArm;
            const std::array<engine::Vec2, 3> bracket{
                {{corner.x + dx, corner.y}, corner, {corner.x, corner.y + dy}}};
            list.Line(bracket, markerWidth, c, markerOrder);
        }
    }
}

bool PlayerGunLine::Contains(const std::vector<engine::Handle<engine::Collider2D>>& list,
                             const engine::Collider2D* collider) {
    return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Is(collider); });
}

// The interface is looked up on the collider's own object; without one the notice is dropped.
void PlayerGunLine::NotifyIn(engine::Collider2D& collider) {
    if (auto* r = collider.gameObject().GetComponent<RaycastInterface>()) r->OnRaycastIn();
}

void PlayerGunLine::NotifyOut(engine::Collider2D& collider) {
    if (auto* r = collider.gameObject().GetComponent<RaycastInterface>()) r->OnRaycastOut();
}

}  // namespace slowshot
