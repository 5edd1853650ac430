#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody_2d.h"

class b2Joint;

namespace engine {

/// Settings of a hinge, with their defaults in one place. Angles in degrees, measured as this
/// body's turn relative to the connected one from the pose they had when the joint was made.
struct RevoluteJoint2DDef {
    Handle<Rigidbody2D> connectedBody;  ///< absent: pinned to the world
    Vec2 anchor;                        ///< the shared point, in this object's local space
    bool enableLimit = false;
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f;
    bool enableMotor = false;
    float motorSpeed = 0.0f;      ///< degrees per second
    float maxMotorTorque = 0.0f;  ///< N*m
    bool collideConnected = false;
};

/// A hinge between the Rigidbody2D on this object and `connectedBody` (ragdoll limbs, swinging
/// props). The joint exists while this component is enabled and both bodies are simulated; it
/// is made again, from the bodies' poses at that moment, when a body comes back. A joint whose
/// connected body has been destroyed stays unmade (it is not pinned to the world instead).
class RevoluteJoint2D : public Component {
public:
    RevoluteJoint2D() = default;
    explicit RevoluteJoint2D(RevoluteJoint2DDef def)
        : def_(std::move(def)), wantsConnected_(static_cast<bool>(def_.connectedBody)) {}
    RevoluteJoint2D(const RevoluteJoint2D& other)
        : Component(other), def_(other.def_), wantsConnected_(other.wantsConnected_) {}
    ~RevoluteJoint2D() override;
    SLOWSHOT_CLONEABLE(RevoluteJoint2D)

    const RevoluteJoint2DDef& def() const { return def_; }
    /// Replaces the settings; the joint is made again before the next step.
    void Configure(RevoluteJoint2DDef def);
    void SetLimits(bool enable, float lowerDegrees, float upperDegrees);
    void SetMotor(bool enable, float speedDegreesPerSecond, float maxTorque);

    /// Whether Box2D holds the joint now (built lazily, before the next step or query).
    bool isConnected() const;
    /// This body's turn relative to the connected one since the joint was made, degrees.
    float jointAngle() const;
    /// The anchor in world units, as the joint holds it (on this body).
    Vec2 anchorWorld() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    RevoluteJoint2DDef def_;
    bool wantsConnected_ = false;  // a connected body that is gone leaves the joint unmade, not pinned

    // Runtime state, never copied.
    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    bool queued_ = false;
    bool warned_ = false;
};

}  // namespace engine
