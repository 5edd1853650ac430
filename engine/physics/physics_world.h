#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {

class Collider2D;
struct ConvexPieces;
class Rigidbody2D;
class RevoluteJoint2D;
class Transform;

/// The Box2D world of the engine: steps once per fixed step, keeps bodies and transforms in
/// step (see Rigidbody2D), and delivers contact begin/end to IContactListener2D components after
/// each step, never inside it. Game code may create, change and destroy bodies and colliders at
/// any time, contact handlers included: Box2D is never mid-step when game code runs.
///
/// Queries see colliders where the last step (or SyncTransforms) left them; colliders created or
/// changed since are built first, where their objects are now.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr uint16_t kAllLayers = 0xFFFF;

    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's world; one is added to the engine the first time it is asked for.
    /// @warning Call it outside the engine's own system loop the first time (create a world
    /// before the first frame, or let the first collider or body do it).
    static PhysicsWorld& Get();

    /// World units per second squared.
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    /// Box2D solver iterations per step (defaults 8 and 3).
    void SetIterations(int velocityIterations, int positionIterations);

    // --- layer collision matrix: every layer collides with every layer until told otherwise
    /// Stops (or restarts) contacts between two layers, both ways. Layers outside 0..15 are refused.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// The category bits of the layers that `layer` collides with.
    uint16_t GetLayerCollisionMask(int layer) const;

    // --- queries; layerMask holds category bits (Layers::GetMask), includeTriggers sees sensors.
    // A collider that contains the ray's origin is not reported (ask OverlapPoint for that).
    /// The closest hit along `direction` (any length but zero) within `distance` world units.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint16_t layerMask = kAllLayers,
                         bool includeTriggers = true);
    /// Every collider the ray passes into, once each (at its nearest hit), nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                         uint16_t layerMask = kAllLayers, bool includeTriggers = true);
    /// As above into a caller-owned list (cleared first), so a per-frame cast allocates nothing.
    size_t RaycastAll(Vec2 origin, Vec2 direction, float distance, uint16_t layerMask, bool includeTriggers,
                      std::vector<RaycastHit2D>& out);
    /// Colliders containing `point`, in creation order. The pointers are valid this frame.
    std::vector<Collider2D*> OverlapPoint(Vec2 point, uint16_t layerMask = kAllLayers,
                                          bool includeTriggers = true);
    /// Colliders touching the circle, in creation order.
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, uint16_t layerMask = kAllLayers,
                                           bool includeTriggers = true);
    /// Colliders touching the box (full size, turned by angleDegrees), in creation order.
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0.0f,
                                        uint16_t layerMask = kAllLayers, bool includeTriggers = true);
    /// Places bodies and static colliders where their transforms are now, as a step would.
    void SyncTransforms();

    /// What the world holds now: Box2D bodies (static ones included), those of them awake (never
    /// static), joints and contacts (touching or not).
    struct Stats {
        int bodies = 0;
        int awakeBodies = 0;
        int joints = 0;
        int contacts = 0;
    };
    Stats stats() const;
    /// A collision group no body has asked for yet (see Rigidbody2DDef::collisionGroup).
    int16_t NewCollisionGroup();
    /// `outline` cut into Box2D's convex pieces (CutForColliders), shared by every polygon
    /// collider of that outline while one of them keeps it.
    std::shared_ptr<const ConvexPieces> CutOutline(std::span<const Vec2> outline);

    /// Collider outlines drawn over the frame when on.
    bool debugDraw() const { return debugDraw_; }
    void SetDebugDraw(bool on) { debugDraw_ = on; }
    /// Draws every collider's outline into `list` (what Draw does when debugDraw is on).
    void DrawColliders(RenderList& list) const;

    bool singleInstance() const override { return true; }
    /// @warning The engine steps the world; never from inside a step's contact handlers.
    void FixedStep(float fixedDeltaTime) override;
    void Draw(RenderList& list) override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class RevoluteJoint2D;
    struct Impl;

    // Used by the components.
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void QueueRebuild(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void ReleaseBody(Rigidbody2D& rb, bool reattach);
    void ClaimColliders(Transform& at, Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void AddJoint(RevoluteJoint2D& j);
    void RemoveJoint(RevoluteJoint2D& j);
    void QueueJoint(RevoluteJoint2D& j);
    /// Builds queued shapes and joints.
    void Flush();

    void Attach(Collider2D& c, Rigidbody2D* owner);
    void Detach(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void UpdateFilter(Collider2D& c);
    void BuildJoint(RevoluteJoint2D& j);
    void SyncShapes();
    void SyncPoses();
    void SyncBeforeStep(float dt);
    bool AnySweepNeeded(float dt) const;
    void SyncAfterStep();

    std::unique_ptr<Impl> impl_;
    bool debugDraw_ = false;
};

}  // namespace engine
