/*
 * Keeps settings and velocities usable whether or not a Box2D body exists behind them. Setters
 * store their value first and pass it on only while body_ is set; getters of motion and pose
 * prefer the live body. Enabling and disabling go through PhysicsWorld, a friend that shares this
 * runtime state. MovePosition and MoveRotation leave a request for the next step, while
 * SetTransform acts at once. Angles are degrees here and radians in Box2D, converted at the
 * boundary.
 */
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

// Velocities come from the getters, so copying a simulated body takes its live motion, not the
// stored fields. The runtime members keep their defaults: the copy has no body until it is enabled
// itself.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      def_(other.def_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
    if (world_ && (body_ || !colliders_.empty())) world_->ReleaseBody(*this, false);
}

void Rigidbody2D::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->ReleaseBody(*this, true);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    if (type == def_.bodyType) return;
    def_.bodyType = type;
    if (!body_) return;
    // Box2D recomputes the mass from the fixtures when the type changes, so ApplyMass has to come
    // after this call for a mass override to survive. SetFixedRotation keeps the same order for
    // the same reason.
    body_->SetType(ToB2(type));
    world_->ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);  // a sleeping body would not notice
}

void Rigidbody2D::SetLinearDrag(float drag) {
    // Negative damping would speed the body up, so -0.5 is stored as 0.
    def_.linearDrag = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(def_.linearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    def_.angularDrag = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(def_.angularDrag);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    def_.fixedRotation = fixed;
    if (!body_) return;
    body_->SetFixedRotation(fixed);
    world_->ApplyMass(*this);
}

void Rigidbody2D::SetContinuous(bool continuous) {
    def_.continuous = continuous;
    if (body_) body_->SetBullet(continuous);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    def_.sleepingAllowed = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

void Rigidbody2D::SetCollisionGroup(int16_t group) {
    def_.collisionGroup = std::max<int16_t>(0, group);
    if (!world_) return;
    // Box2D filters by fixture, not by body, so a new group has to reach every attached collider.
    for (Collider2D* c : colliders_) world_->UpdateFilter(*c);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

float Rigidbody2D::mass() const {
    // Without a body this is the bare override, so it reads 0 when the mass is left to the
    // densities.
    if (!body_) return def_.mass;
    world_->Flush();
    return body_->GetMass();
}

void Rigidbody2D::SetMass(float mass) {
    def_.mass = std::max(0.0f, mass);
    if (!body_) return;
    world_->Flush();
    world_->ApplyMass(*this);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return transform().position().xy();
    world_->Flush();
    return FromB2(body_->GetWorldCenter());
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

void Rigidbody2D::SetTransform(Vec2 position, float rotationDegrees) {
    Transform& t = transform();
    t.SetPosition(Vec3{position, t.position().z});
    t.SetRotation(rotationDegrees);
    if (!body_) return;
    body_->SetTransform(ToB2(position), rotationDegrees * kDeg2Rad);
    // Box2D's own SetTransform leaves a sleeping body asleep, hanging where it was put.
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    // Both poses are read back after being set and recorded as synced. Otherwise the check before
    // the next step would take this teleport for a fresh move of the transform and place the body
    // again.
    lastPosition_ = t.position().xy();
    lastRotation_ = t.rotation();
    lastBodyPosition_ = FromB2(body_->GetPosition());
    lastBodyAngle_ = body_->GetAngle();
    // A teleport cancels pending moves, which would otherwise pull the body away from its new
    // place.
    hasMovePosition_ = hasMoveRotation_ = false;
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (!body_ || def_.bodyType == BodyType2D::Static) {
        SetTransform(position, rotation());
        return;
    }
    // A second call before the step replaces the first target. The angle has its own flag, so a
    // position and a rotation can be pending together.
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody2D::MoveRotation(float rotationDegrees) {
    if (!body_ || def_.bodyType == BodyType2D::Static) {
        SetTransform(position(), rotationDegrees);
        return;
    }
    moveRotation_ = rotationDegrees;
    hasMoveRotation_ = true;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Forces on a disabled, static or kinematic body are dropped, not kept for later.
    if (!body_ || def_.bodyType != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

// Off the centre of mass the push also turns the body: a force of (0, 10) applied 2 units to its
// right adds a torque of 2 * 10 = 20 N*m.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || def_.bodyType != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || def_.bodyType != BodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_ && def_.bodyType != BodyType2D::Static) body_->SetAwake(true);
}

}  // namespace engine
