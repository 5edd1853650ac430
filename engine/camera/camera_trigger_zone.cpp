/*
 * Polls a box against the camera rig's targets at a set interval and turns a change in the answer
 * into enter and exit calls, with insideTrigger as the remembered state.
 */
#include "engine/camera/camera_trigger_zone.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

bool CameraTriggerZone::Contains(Vec2 p) const {
    const Vec2 c = transform().position().xy();
    const Vec2 s = transform().lossyScale();
    // fabs keeps the box valid under a mirrored scale: size 2 with scale -3 gives a half extent of
    // 3.
    const float hw = std::fabs(size.x * s.x) * 0.5f, hh = std::fabs(size.y * s.y) * 0.5f;
    return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

bool CameraTriggerZone::TargetsInside() const {
    const CameraRig* r = rig ? rig : CameraRig::Instance();
    if (!r) return false;
    if (UseTargetsMidPoint) {
        Vec2 mid;
        return r->TargetsMidPoint(mid) && Contains(mid);
    }
    for (const auto& t : r->targets())
        if (const GameObject* o = t.object.Get(); o && Contains(o->transform().position().xy())) return true;
    return false;
}

void CameraTriggerZone::Update() {
    sinceCheck_ += Time::deltaTime();
    // The first call tests at once; the epsilon accepts a sum that rounding left just short of the
    // interval.
    if (checkedOnce_ && sinceCheck_ + 1e-6f < UpdateInterval) return;
    checkedOnce_ = true;
    sinceCheck_ = 0.0f;
    const bool inside = TargetsInside();
    // insideTrigger flips in the base handlers, so an override that neither calls them nor sets it
    // is called again at the next check.
    if (inside && !insideTrigger)
        EnteredTrigger();
    else if (!inside && insideTrigger)
        ExitedTrigger();
}

}  // namespace engine
