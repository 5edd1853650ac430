#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

/// Static bodies never move by themselves; kinematic bodies move by their velocity and push
/// dynamic ones; dynamic bodies fall, collide and respond to forces.
enum class BodyType2D : uint8_t { Static, Kinematic, Dynamic };
enum class ForceMode2D : uint8_t { Force, Impulse };

/// A body's settings, with their defaults in one place.
struct Rigidbody2DDef {
    BodyType2D bodyType = BodyType2D::Dynamic;
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    bool continuous = false;  ///< swept collision against other moving bodies (Box2D "bullet")
    bool sleepingAllowed = true;
    float mass = 0.0f;  ///< above 0, replaces the mass summed from the colliders' densities
    /// Above 0: the colliders of bodies sharing the group never touch each other (the parts of
    /// one ragdoll); they still meet everything else as their layers say.
    int16_t collisionGroup = 0;
};

/// A Box2D body for this object and the colliders on it and its children (down to the next
/// Rigidbody2D). The transform and the body stay in step:
/// - before each step, a body whose transform was moved since the last step (by code, or by a
///   parent moving) is placed where the transform now is (velocity kept) and woken;
/// - after each step, dynamic and moving kinematic bodies write their pose into the transform.
/// A disabled Rigidbody2D takes its colliders out of the world; destroying it leaves them on a
/// static body of their own (or the next Rigidbody2D up the hierarchy).
///
/// Moving triggers: Box2D reports contacts only where one body is dynamic, so a trigger that is
/// moved by code and must see static or kinematic colliders rides on a dynamic body with gravity
/// scale 0.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(BodyType2D type) { def_.bodyType = type; }
    explicit Rigidbody2D(const Rigidbody2DDef& def) : def_(def) {}
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;
    SLOWSHOT_CLONEABLE(Rigidbody2D)

    const Rigidbody2DDef& def() const { return def_; }
    BodyType2D bodyType() const { return def_.bodyType; }
    /// Switching type keeps pose and colliders; ongoing contacts end and are found again.
    void SetBodyType(BodyType2D type);
    float gravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);
    float linearDrag() const { return def_.linearDrag; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return def_.angularDrag; }
    void SetAngularDrag(float drag);
    bool fixedRotation() const { return def_.fixedRotation; }
    void SetFixedRotation(bool fixed);
    bool continuous() const { return def_.continuous; }
    void SetContinuous(bool continuous);
    bool sleepingAllowed() const { return def_.sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);
    int16_t collisionGroup() const { return def_.collisionGroup; }
    /// Negative groups are taken as 0 (none).
    void SetCollisionGroup(int16_t group);

    /// World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Mass in kilograms: the override when set, else what the colliders' densities give.
    float mass() const;
    /// Above 0 replaces the computed mass (inertia scaled to match); 0 goes back to densities.
    void SetMass(float mass);
    Vec2 worldCenterOfMass() const;

    /// The body's pose in world units and degrees (what the transform shows after a step).
    Vec2 position() const;
    float rotation() const;
    /// Teleports the body and its object now; velocity is kept.
    void SetTransform(Vec2 position, float rotationDegrees);
    /// Sweeps the body to `position` during the next step (kinematic and gravity-free dynamic
    /// bodies arrive exactly; others also feel gravity and drag). The velocity it had is back
    /// after that step. Box2D moves a body at most 2 units a step: a longer move is a jump,
    /// made at the start of the step.
    void MovePosition(Vec2 position);
    /// As MovePosition, for the angle in degrees.
    void MoveRotation(float rotationDegrees);

    /// Force in newtons at the centre of mass (applied over the next step), or an impulse in N*s.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Torque in N*m, or an angular impulse.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    /// Whether the body is in the world (enabled on an active object).
    bool isSimulated() const { return body_ != nullptr; }
    /// The colliders riding on this body, enabled ones only.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class PhysicsWorld;
    friend class RevoluteJoint2D;

    Rigidbody2DDef def_;
    Vec2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0.0f;

    // Runtime state, never copied.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    Vec2 lastPosition_;  // the transform's pose when last synced
    float lastRotation_ = 0.0f;
    Vec2 lastBodyPosition_;  // the body's pose when last synced, Box2D units
    float lastBodyAngle_ = 0.0f;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec2 movePosition_;
    float moveRotation_ = 0.0f;
    Vec2 savedVelocity_;
    float savedAngularVelocity_ = 0.0f;
    bool restoreVelocity_ = false;
};

}  // namespace engine
