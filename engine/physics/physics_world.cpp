#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/revolute_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// Shape frames are recomputed every step from transforms; rounding must not count as a change.
constexpr float kFrameTolerance = 1e-4f;
// Continuous collision is needed once a body moves more than this in a step (world units): four
// times Box2D's linear slop, a fraction of the thinnest part of a ragdoll. Turning counts at the
// reach of a part half a unit from its centre.
constexpr float kSweepDistance = 4.0f * b2_linearSlop;
constexpr float kSweepRadius = 0.5f;

struct Pose {
    Vec2 position;
    float rotation = 0.0f;
};

Pose WorldPose(const Transform& t) { return {t.position().xy(), t.rotation()}; }

bool Near(const Affine2& x, const Affine2& y) {
    return std::fabs(x.a - y.a) <= kFrameTolerance && std::fabs(x.b - y.b) <= kFrameTolerance &&
           std::fabs(x.c - y.c) <= kFrameTolerance && std::fabs(x.d - y.d) <= kFrameTolerance &&
           std::fabs(x.tx - y.tx) <= kFrameTolerance && std::fabs(x.ty - y.ty) <= kFrameTolerance;
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Maps `t`'s local space into the space of a body placed at `frame`'s position and rotation:
// `frame`'s scale and mirroring, then the local chain from `frame` down to `t`. Built from local
// values so that a body far from the origin gets no rounding noise. False when `t` has left
// `frame`'s subtree.
bool ToBodySpace(const Transform& t, const Transform& frame, Affine2& out) {
    Affine2 chain;
    for (const Transform* at = &t; at != &frame; at = at->parent()) {
        if (!at) return false;
        chain = Affine2::TRS(at->localPosition().xy(), at->localRotation(), at->localScale()) * chain;
    }
    const Affine2 m = frame.LocalToWorld();
    const float r = -frame.rotation() * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine2 linear;
    linear.a = cs * m.a - sn * m.b;
    linear.b = sn * m.a + cs * m.b;
    linear.c = cs * m.c - sn * m.d;
    linear.d = sn * m.c + cs * m.d;
    out = linear * chain;
    return true;
}

// --- Impl

PhysicsWorld::Impl::Impl(Vec2 gravity) : world(ToB2(gravity)) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    masks.fill(kAllLayers);
}

void PhysicsWorld::Impl::Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    ContactEvent e;
    e.begin = begin;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = Handle<Collider2D>(a);
    e.b = Handle<Collider2D>(b);
    if (a->owner_) e.bodyObjectA = Handle<GameObject>(&a->owner_->gameObject());
    if (b->owner_) e.bodyObjectB = Handle<GameObject>(&b->owner_->gameObject());
    e.idA = a->id_;
    e.idB = b->id_;
    const b2Manifold* manifold = contact->GetManifold();
    if (begin && !e.trigger && manifold->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = manifold->pointCount;
        e.normal = FromB2(wm.normal);
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(wm.points[i]);
        const b2Vec2 at = wm.points[0];
        e.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                    fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    }
    contacts.Push(std::move(e));
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<RevoluteJoint2D*>(joint->GetUserData().pointer);
    if (!j) return;
    j->joint_ = nullptr;
    // Made again when the body comes back (AddBody queues every unmade joint).
}

b2Body* PhysicsWorld::Impl::Ground() {
    if (!ground) {
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }
    return ground;
}

// --- life

PhysicsWorld::PhysicsWorld(Vec2 gravity) : impl_(std::make_unique<Impl>(gravity)) {}

PhysicsWorld::~PhysicsWorld() {
    // The engine destroys objects before systems; anything still here just lets go.
    for (Collider2D* c : impl_->colliders)
        if (c->owner_) {
            c->owner_->colliders_.clear();
            c->owner_->world_ = nullptr;
        }
    for (Collider2D* c : impl_->colliders) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->owner_ = nullptr;
        c->registered_ = false;
        c->world_ = nullptr;
    }
    for (Rigidbody2D* rb : impl_->bodies) {
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->world_ = nullptr;
    }
    for (RevoluteJoint2D* j : impl_->allJoints) {
        j->joint_ = nullptr;
        j->registered_ = false;
        j->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    Engine& engine = Engine::Get();
    if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
    return engine.AddSystem(std::make_unique<PhysicsWorld>());
}

Vec2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    impl_->velocityIterations = std::max(1, velocityIterations);
    impl_->positionIterations = std::max(1, positionIterations);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    const b2World& w = impl_->world;
    Stats s;
    s.bodies = w.GetBodyCount();
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        s.awakeBodies += b->GetType() != b2_staticBody && b->IsAwake();
    s.joints = w.GetJointCount();
    s.contacts = w.GetContactCount();
    return s;
}

int16_t PhysicsWorld::NewCollisionGroup() {
    // Wraps after 32767 groups: two bodies that far apart in time hardly meet.
    impl_->lastGroup = static_cast<int16_t>(impl_->lastGroup == INT16_MAX ? 1 : impl_->lastGroup + 1);
    return impl_->lastGroup;
}

std::shared_ptr<const ConvexPieces> PhysicsWorld::CutOutline(std::span<const Vec2> outline) {
    auto& cache = impl_->cutOutlines;
    std::erase_if(cache, [](const Impl::CutOutline& c) { return c.pieces.expired(); });
    for (const Impl::CutOutline& c : cache)
        if (std::equal(c.outline.begin(), c.outline.end(), outline.begin(), outline.end()))
            if (auto pieces = c.pieces.lock()) return pieces;
    auto pieces = std::make_shared<const ConvexPieces>(CutForColliders(outline));
    cache.push_back({{outline.begin(), outline.end()}, pieces});
    return pieces;
}

// --- layer collision matrix

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
        Log::Error("layer collision " + std::to_string(layerA) + "/" + std::to_string(layerB) +
                   ": layers are 0.." + std::to_string(Layers::kCount - 1));
        return;
    }
    auto& m = impl_->masks;
    const uint16_t bitA = Layers::CategoryBits(layerA), bitB = Layers::CategoryBits(layerB);
    if (ignore) {
        m[layerA] &= static_cast<uint16_t>(~bitB);
        m[layerB] &= static_cast<uint16_t>(~bitA);
    } else {
        m[layerA] |= bitB;
        m[layerB] |= bitA;
    }
    impl_->filtersDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return (GetLayerCollisionMask(layerA) & Layers::CategoryBits(layerB)) == 0;
}

uint16_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return layer >= 0 && layer < Layers::kCount ? impl_->masks[layer] : 0;
}

// --- the step

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    // A nested step would dispatch contacts while the outer dispatch walks its listeners.
    SLOWSHOT_ASSERT(!impl_->stepping,
                    "PhysicsWorld::FixedStep inside a step or its contact handlers: the engine "
                    "steps the world; change bodies in the handler and the next step moves them");
    if (!(fixedDeltaTime > 0.0f)) return;
    impl_->stepping = true;
    SyncBeforeStep(fixedDeltaTime);
    impl_->world.SetContinuousPhysics(AnySweepNeeded(fixedDeltaTime));
    impl_->world.Step(fixedDeltaTime, impl_->velocityIterations, impl_->positionIterations);
    SyncAfterStep();
    impl_->contacts.Dispatch();
    impl_->stepping = false;
}

// Box2D sweeps every awake body against static ones to stop it passing through them, at a cost
// that grows with the contacts even when everything lies still. A body can only pass through
// something when it moves about a shape's skin in one step, so the sweep runs only then.
bool PhysicsWorld::AnySweepNeeded(float dt) const {
    const float reach = kSweepDistance / dt;
    for (const Rigidbody2D* rb : impl_->bodies) {
        const b2Body* body = rb->body_;
        if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        const float speed =
            body->GetLinearVelocity().Length() + std::fabs(body->GetAngularVelocity()) * kSweepRadius;
        if (speed <= reach) continue;
        for (const Collider2D* c : rb->colliders_)
            if (!c->isTrigger_) return true;  // triggers never stop anything
    }
    return false;
}

void PhysicsWorld::SyncShapes() {
    Flush();
    for (Collider2D* c : impl_->colliders) {
        if (!(c->owner_ ? c->owner_->body_ : c->ownBody_)) continue;
        if (impl_->filtersDirty || c->gameObject().layer() != c->builtLayer_) UpdateFilter(*c);
        const Transform& frame = c->owner_ ? c->owner_->transform() : c->transform();
        Affine2 toBody;
        if (!ToBodySpace(c->transform(), frame, toBody) || !Near(toBody, c->shapeFrame_)) QueueRebuild(*c);
    }
    impl_->filtersDirty = false;
    Flush();
}

void PhysicsWorld::SyncPoses() {
    auto& bodies = impl_->bodies;
    if (impl_->bodiesOrderDirty) {
        // Parents write their transforms before their children, or a child would be moved
        // again by its parent's write and read as moved by code. Sorted by depth, then by the
        // order they came in (a stable sort would borrow a buffer at every new body).
        auto& order = impl_->bodyOrder;
        order.clear();
        for (size_t i = 0; i < bodies.size(); ++i)
            order.push_back({Depth(bodies[i]->transform()), i, bodies[i]});
        std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
            return x.depth != y.depth ? x.depth < y.depth : x.index < y.index;
        });
        for (size_t i = 0; i < order.size(); ++i) bodies[i] = order[i].body;
        impl_->bodiesOrderDirty = false;
    }
    for (Rigidbody2D* rb : bodies) {
        const Pose p = WorldPose(rb->transform());
        if (p.position == rb->lastPosition_ && p.rotation == rb->lastRotation_) continue;
        rb->body_->SetTransform(ToB2(p.position), p.rotation * kDeg2Rad);
        if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
        rb->lastPosition_ = p.position;
        rb->lastRotation_ = p.rotation;
        rb->lastBodyPosition_ = FromB2(rb->body_->GetPosition());
        rb->lastBodyAngle_ = rb->body_->GetAngle();
    }
    for (Collider2D* c : impl_->colliders) {
        if (!c->ownBody_) continue;
        const Pose p = WorldPose(c->transform());
        if (p.position == c->lastPosition_ && p.rotation == c->lastRotation_) continue;
        c->ownBody_->SetTransform(ToB2(p.position), p.rotation * kDeg2Rad);
        c->lastPosition_ = p.position;
        c->lastRotation_ = p.rotation;
    }
}

void PhysicsWorld::SyncTransforms() {
    SyncShapes();
    SyncPoses();
}

void PhysicsWorld::SyncBeforeStep(float dt) {
    SyncShapes();
    SyncPoses();
    for (Rigidbody2D* rb : impl_->bodies) {
        if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
        b2Body* body = rb->body_;
        b2Vec2 position = body->GetPosition();
        float angle = body->GetAngle();
        const b2Vec2 target = rb->hasMovePosition_ ? ToB2(rb->movePosition_) : position;
        const float targetAngle = rb->hasMoveRotation_ ? rb->moveRotation_ * kDeg2Rad : angle;
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        // Box2D caps how far a body goes in one step; a longer move is a jump, made now.
        const bool jump = (target - position).Length() > 0.9f * b2_maxTranslation;
        const bool jumpTurn = std::fabs(targetAngle - angle) > 0.9f * b2_maxRotation;
        if (jump || jumpTurn) {
            if (jump) position = target;
            if (jumpTurn) angle = targetAngle;
            body->SetTransform(position, angle);
            rb->lastBodyPosition_ = FromB2(position);
            rb->lastBodyAngle_ = angle;
        }
        rb->savedVelocity_ = FromB2(body->GetLinearVelocity());
        rb->savedAngularVelocity_ = body->GetAngularVelocity();
        rb->restoreVelocity_ = true;
        body->SetLinearVelocity(ToB2(FromB2(target - position) / dt));
        body->SetAngularVelocity((targetAngle - angle) / dt);
        body->SetAwake(true);
    }
}

void PhysicsWorld::SyncAfterStep() {
    auto& written = impl_->written;
    written.clear();
    for (Rigidbody2D* rb : impl_->bodies) {
        b2Body* body = rb->body_;
        const Vec2 p = FromB2(body->GetPosition());
        const float angle = body->GetAngle();
        if (rb->restoreVelocity_) {
            body->SetLinearVelocity(ToB2(rb->savedVelocity_));
            body->SetAngularVelocity(rb->savedAngularVelocity_);
            rb->restoreVelocity_ = false;
        }
        const bool moved = p != rb->lastBodyPosition_;
        const bool turned = angle != rb->lastBodyAngle_;
        if (!moved && !turned) continue;
        Transform& t = rb->transform();
        if (moved) t.SetPosition(Vec3{p, t.position().z});
        if (turned) t.SetRotation(angle * kRad2Deg);
        rb->lastBodyPosition_ = p;
        rb->lastBodyAngle_ = angle;
        written.push_back(rb);
    }
    // Read back after every write: a parent's write moves its children's transforms.
    for (Rigidbody2D* rb : written) {
        const Pose pose = WorldPose(rb->transform());
        rb->lastPosition_ = pose.position;
        rb->lastRotation_ = pose.rotation;
    }
}

}  // namespace engine
