/*
 * Turns a clock into a place on a curve: scaled frame time adds up in moveTime_, its product with
 * speed is the distance, and the curve gives the point and angle there. Init binds the curve and
 * sets the clock, OnUpdate then advances it, and PlaceAt works backwards from a world point to a
 * clock value. The subscription to the curve is kept with a handle to its source, so it can be
 * taken back on a rebind or on destruction.
 */
#include "level/path_follow.h"

#include <cmath>

#include "common/input_manager.h"
#include "engine/core/transform.h"

namespace slowshot {

float PathFollow::ScaledDeltaTime() const {
    const InputManager* input = scene().input.Get();
    return input ? input->deltaTime : 0.0f;
}

void PathFollow::Init(float newSpeed, float startTime) {
    // Clock and speed are set before the path check, so they hold even when no path is bound.
    moveTime_ = startTime;
    speed = newSpeed;
    PathCurve* c = curve();
    if (!c) return;
    // One subscription per follower: movers call Init on every start and revive.
    if (!subscribedTo_.Is(c)) {
        if (PathCurve* old = subscribedTo_.Get()) old->pathUpdated.Remove(subscription_);
        // The callback holds a handle instead of this, so a call that comes after the follower is
        // destroyed finds null and does nothing.
        engine::Handle<PathFollow> self(this);
        subscription_ = c->pathUpdated.Add([self] {
            if (PathFollow* f = self.Get()) f->OnPathChanged();
        });
        subscribedTo_ = c;
    }
    // The point is that of distance 0 even when startTime is not 0. With startTime 2 and speed 5,
    // a first step of 0.1 s lands at 10.5.
    position_ = c->GetPointAtDistance(0.0f, endOfPathInstruction);
    rotation_ = c->GetRotationAtDistance(0.0f, endOfPathInstruction);
}

void PathFollow::OnUpdate() {
    PathCurve* c = curve();
    if (!c) return;
    moveTime_ += ScaledDeltaTime();
    // Derived from the whole clock, not added per step, so a new speed acts on past time too: at 2
    // s, going from 5 to 10 moves the distance from 10 to 20.
    distanceTravelled = moveTime_ * speed;
    position_ = c->GetPointAtDistance(distanceTravelled, endOfPathInstruction);
    rotation_ = c->GetRotationAtDistance(distanceTravelled, endOfPathInstruction);
    // Raised last, so listeners see this step's final position and may call Init or Clear without
    // the step overwriting them.
    if (c->ReachesEnd(distanceTravelled, endOfPathInstruction)) eventComplete.Raise();
}

void PathFollow::Clear() {
    moveTime_ = 0.0f;
    distanceTravelled = 0.0f;
    if (PathCurve* c = curve()) position_ = c->GetPointAtDistance(0.0f, endOfPathInstruction);
}

engine::Vec3 PathFollow::PlaceAt(engine::Vec3 world) {
    PathCurve* c = curve();
    if (!c) return position_;
    const engine::PathProjection p = c->GetClosest(world);
    // The inverse of OnUpdate's product: distance 12 at speed 5 sets the clock to 2.4, and the
    // next step goes on from 12.
    if (speed > 0.0f && std::isfinite(speed)) moveTime_ = p.distance / speed;
    distanceTravelled = p.distance;
    position_ = p.point;
    rotation_ = c->GetRotationAtDistance(p.distance, endOfPathInstruction);
    return position_;
}

engine::Vec3 PathFollow::NextPosition(float nextTime) const {
    const PathCurve* c = curve();
    return c ? c->GetPointAtDistance(distanceTravelled + speed * nextTime, endOfPathInstruction) : position_;
}

engine::Vec3 PathFollow::startPosition() const {
    const PathCurve* c = curve();
    return c ? c->GetPointAtDistance(moveTime_ * speed, endOfPathInstruction) : position_;
}

engine::Vec3 PathFollow::endPos() const {
    // The end itself, whatever the instruction: under Loop time 1 would read as the start.
    const PathCurve* c = curve();
    return c ? c->GetPointAtTime(1.0f, EndOfPathInstruction::Stop) : position_;
}

float PathFollow::Progress() const {
    const PathCurve* c = curve();
    return c ? c->GetClosest(position_).time : 0.0f;
}

void PathFollow::OnPathChanged() {
    // Measured from the object's own transform, not from position_. The value holds until the next
    // OnUpdate derives the distance from the clock again.
    if (const PathCurve* c = curve()) distanceTravelled = c->GetClosest(transform().position()).distance;
}

void PathFollow::OnDestroy() {
    if (PathCurve* old = subscribedTo_.Get()) old->pathUpdated.Remove(subscription_);
}

}  // namespace slowshot
