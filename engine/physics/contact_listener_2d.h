#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

/// A solid (non-trigger) contact as one side sees it. The references are valid during the call
/// only; keep a Handle<Collider2D> to hold on to a collider.
struct Collision2D {
    Collider2D& collider;     ///< the other collider
    Collider2D& ownCollider;  ///< this side's collider
    Vec2 normal;              ///< unit, from the other collider towards this one; zero on exit
    int pointCount = 0;       ///< contact points, 0..2; 0 on exit
    std::array<Vec2, 2> points{};
    Vec2 relativeVelocity;  ///< the other's velocity minus this side's at the contact, units/s; zero on exit
};

/// Implemented by components that want to hear about contacts of the colliders on their object
/// (or, for the object holding a Rigidbody2D, of every collider riding on that body).
///
/// Calls arrive after the physics step that found the contact, never inside it, so a handler may
/// create, change, disable or destroy bodies and colliders. Only components that are active and
/// enabled are called. A contact ends when either collider is disabled, deactivated or destroyed,
/// or its layers stop colliding: the exit is delivered after the next step when both colliders
/// still exist, and dropped silently when one of them has been destroyed by then.
class IContactListener2D {
public:
    virtual ~IContactListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
