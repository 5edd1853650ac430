#pragma once

// Private to engine/physics: the Box2D side of the world. Never include from game code.

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_dispatcher.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// A ray hit as Box2D reports it, before sorting.
struct RawHit {
    Collider2D* collider;
    uint64_t id;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
};

inline b2BodyType ToB2(BodyType2D t) {
    switch (t) {
        case BodyType2D::Static:
            return b2_staticBody;
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

/// Maps `t`'s local space into the space of a body placed at `frame`'s position and rotation.
/// False when `t` has left `frame`'s subtree.
bool ToBodySpace(const Transform& t, const Transform& frame, Affine2& out);

struct PhysicsWorld::Impl final : b2ContactListener, b2DestructionListener {
    explicit Impl(Vec2 gravity);

    // b2ContactListener: called inside Step (and by fixture/body removal); only records.
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }
    void Record(b2Contact* contact, bool begin);
    // b2DestructionListener: a body's removal takes its joints with it.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    b2Body* Ground();
    /// The layer matrix's filter for `c`, with its body's collision group.
    b2Filter FilterFor(const Collider2D& c) const;

    b2World world;
    ContactDispatcher contacts;
    std::vector<Rigidbody2D*> bodies;  // simulated bodies, parents before children
    bool bodiesOrderDirty = false;
    struct BodyOrder {
        int depth;
        size_t index;
        Rigidbody2D* body;
    };
    std::vector<BodyOrder> bodyOrder;    // scratch for sorting bodies
    std::vector<Collider2D*> colliders;  // enabled colliders, in creation order
    std::vector<Handle<Collider2D>> rebuild;
    std::vector<RevoluteJoint2D*> allJoints;             // enabled joints
    std::vector<Handle<RevoluteJoint2D>> pendingJoints;  // joints to make before the next use
    std::vector<Rigidbody2D*> written;                   // scratch: bodies written back this step
    std::array<uint16_t, Layers::kCount> masks;
    bool filtersDirty = false;
    int16_t lastGroup = 0;
    b2Body* ground = nullptr;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool stepping = false;                       // inside FixedStep, its contact dispatch included
    std::vector<Collider2D::ShapePiece> pieces;  // scratch for shape building
    std::vector<RawHit> rawHits;                 // scratch for RaycastAll
    struct CutOutline {
        std::vector<Vec2> outline;
        std::weak_ptr<const ConvexPieces> pieces;
    };
    std::vector<CutOutline> cutOutlines;
};

}  // namespace engine
