/*
 * Keeps a hinge's settings and passes them to Box2D. Enabling registers the joint with the world,
 * which builds the Box2D joint later, in Flush, once the bodies it needs exist. Until then joint_
 * is null, so setters only store values and getters fall back.
 */
#include "engine/physics/revolute_joint_2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

RevoluteJoint2D::~RevoluteJoint2D() {
    if (registered_ && world_) world_->RemoveJoint(*this);
}

void RevoluteJoint2D::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->AddJoint(*this);
}

void RevoluteJoint2D::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

void RevoluteJoint2D::Configure(RevoluteJoint2DDef def) {
    def_ = std::move(def);
    // Remembered now, because the handle reads empty once the connected body is destroyed.
    wantsConnected_ = static_cast<bool>(def_.connectedBody);
    warned_ = false;
    if (registered_ && world_) {
        // Box2D fixes a joint's bodies and anchor at creation, so a live one is made anew.
        world_->RemoveJoint(*this);
        world_->AddJoint(*this);
    }
}

void RevoluteJoint2D::SetLimits(bool enable, float lowerDegrees, float upperDegrees) {
    def_.enableLimit = enable;
    def_.lowerAngle = std::min(lowerDegrees, upperDegrees);
    def_.upperAngle = std::max(lowerDegrees, upperDegrees);
    if (!joint_) return;
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    j->EnableLimit(enable);
    j->SetLimits(def_.lowerAngle * kDeg2Rad, def_.upperAngle * kDeg2Rad);
}

void RevoluteJoint2D::SetMotor(bool enable, float speedDegreesPerSecond, float maxTorque) {
    def_.enableMotor = enable;
    def_.motorSpeed = speedDegreesPerSecond;
    def_.maxMotorTorque = std::max(0.0f, maxTorque);
    if (!joint_) return;
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    j->EnableMotor(enable);
    j->SetMotorSpeed(speedDegreesPerSecond * kDeg2Rad);
    j->SetMaxMotorTorque(def_.maxMotorTorque);
}

bool RevoluteJoint2D::isConnected() const {
    // Pending joints are built first, so a joint just enabled is not reported as unconnected.
    if (world_) world_->Flush();
    return joint_ != nullptr;
}

float RevoluteJoint2D::jointAngle() const {
    return joint_ ? static_cast<const b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg : 0.0f;
}

Vec2 RevoluteJoint2D::anchorWorld() const {
    // Anchor B is the one on this object's own body.
    return joint_ ? FromB2(joint_->GetAnchorB()) : transform().TransformPoint(def_.anchor);
}

}  // namespace engine
