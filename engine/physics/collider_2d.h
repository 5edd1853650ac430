#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min;
    Vec2 max;
    bool empty = true;

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    /// Grows the box to hold `p` (an empty box becomes the point).
    void Encapsulate(Vec2 p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

/// Base of the 2D colliders. The shape rides on the nearest Rigidbody2D of this object or its
/// parents; without one the collider gets a static body of its own that follows the object.
/// The collider's layer is its object's layer; what it touches is decided by the world's layer
/// collision matrix. Shapes are built lazily (before the next step or query), so settings can be
/// changed right after AddComponent at no cost. Sizes are in the object's local units and scale
/// with its transform (a mirrored object mirrors its shape).
class Collider2D : public Component {
public:
    /// One convex piece of a collider, in body space.
    struct ShapePiece {
        enum class Kind : uint8_t { Polygon, Circle, Edge };
        Kind kind = Kind::Polygon;
        uint8_t count = 0;  ///< points used: polygon 3..8, edge 2, circle 1 (the centre)
        std::array<Vec2, 8> points{};
        float radius = 0.0f;
    };

    Collider2D();
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    /// Shift of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// A trigger (Box2D sensor) reports OnTriggerEnter2D/Exit2D and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Friction and restitution changes apply to contacts that begin afterwards.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Bounciness, 0 (none) to 1 (full).
    float restitution() const { return restitution_; }
    void SetRestitution(float restitution);
    /// Mass per square world unit; a dynamic body's mass sums its colliders' unless it sets its own.
    float density() const { return density_; }
    void SetDensity(float density);

    /// Unique per collider (copies included), increasing in creation order.
    uint64_t id() const { return id_; }
    /// The body this collider rides on, or null when it has a static body of its own.
    Rigidbody2D* attachedRigidbody() const { return owner_; }
    /// Whether `worldPoint` lies inside the built shape (edges contain nothing).
    bool OverlapPoint(Vec2 worldPoint) const;
    /// World box around the built shape; empty while there is none (disabled, degenerate).
    Bounds2D bounds() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// Appends this collider's pieces, mapped by `toBody` from the object's local space (offset
    /// not yet applied) into the space of the body it rides on.
    virtual void BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const = 0;
    /// Subclasses call this when their geometry changes; the shape is rebuilt before it is next used.
    void MarkShapeDirty();
    /// The world it is in, while enabled.
    PhysicsWorld* world() const { return world_; }

private:
    friend class PhysicsWorld;
    friend class ContactDispatcher;

    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float restitution_ = 0.0f;
    float density_ = 1.0f;

    // Runtime state, never copied.
    uint64_t id_;
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* owner_ = nullptr;  // the body it rides on; null = ownBody_
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Affine2 shapeFrame_;  // object local -> body space, as last built
    int builtLayer_ = -1;
    Vec2 lastPosition_;  // own body: the object's pose when last synced
    float lastRotation_ = 0.0f;
    bool registered_ = false;  // between OnEnable and OnDisable
    bool queued_ = false;      // waiting for a rebuild
    bool warned_ = false;
};

}  // namespace engine
