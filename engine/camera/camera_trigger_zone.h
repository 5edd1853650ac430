#pragma once

#include "engine/camera/camera_rig.h"
#include "engine/core/component.h"

namespace engine {

/// A box the rig's targets walk through. Every `UpdateInterval` seconds it tests the targets'
/// midpoint (or each target) and calls EnteredTrigger / ExitedTrigger on the change.
class CameraTriggerZone : public Component {
public:
    Vec2 size{2.0f, 2.0f};  ///< world units, centred on the object
    float UpdateInterval = 0.1f;
    bool UseTargetsMidPoint = true;
    CameraRig* rig = nullptr;  ///< the scene's rig when left empty

    /// The subclass acts here; the base keeps the inside flag.
    virtual void EnteredTrigger() { insideTrigger = true; }
    virtual void ExitedTrigger() { insideTrigger = false; }

    bool Contains(Vec2 point) const;
    void Update() override;

    bool insideTrigger = false;

private:
    bool TargetsInside() const;
    float sinceCheck_ = 0.0f;
    bool checkedOnce_ = false;
};

}  // namespace engine
