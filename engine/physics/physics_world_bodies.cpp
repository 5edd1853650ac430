// PhysicsWorld: who rides on which body, and building their Box2D shapes and joints.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/revolute_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// Box2D welds corners closer than half a linear slop and needs a real area; a piece that fails
// would become a 1x1 box inside Box2D, so it is refused here instead.
bool MakePolygon(const Collider2D::ShapePiece& p, b2PolygonShape& out) {
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < p.count && i < b2_maxPolygonVertices; ++i) {
        if (!Finite(p.points[i])) return false;
        const b2Vec2 q = ToB2(p.points[i]);
        bool unique = true;
        for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(q, v[j]) > weld * weld;
        // Every kept corner is compared, not just the previous one, because any two close corners
        // would be welded. Counting only survivors lets the n < 3 test reject a triangle with two
        // corners nearly on top of each other.
        if (unique) v[n++] = q;
    }
    if (n < 3) return false;
    float area2 = 0.0f;
    for (int i = 0; i < n; ++i) area2 += b2Cross(v[i], v[(i + 1) % n]);
    // area2 is twice the area, hence the factor 2: the limit is an area of one slop squared. The
    // sign is dropped, so either winding passes.
    if (std::fabs(area2) < 2.0f * b2_linearSlop * b2_linearSlop) return false;
    out.Set(v, n);
    return true;
}

bool MakeCircle(const Collider2D::ShapePiece& p, b2CircleShape& out) {
    if (!Finite(p.points[0]) || !std::isfinite(p.radius) || p.radius < 0.5f * b2_linearSlop) return false;
    out.m_p = ToB2(p.points[0]);
    out.m_radius = p.radius;
    return true;
}

bool MakeEdge(const Collider2D::ShapePiece& p, b2EdgeShape& out) {
    if (!Finite(p.points[0]) || !Finite(p.points[1])) return false;
    if ((p.points[1] - p.points[0]).SqrLength() < b2_linearSlop * b2_linearSlop) return false;
    // A two-sided edge collides from both sides, so the order of the two points does not matter.
    out.SetTwoSided(ToB2(p.points[0]), ToB2(p.points[1]));
    return true;
}

// The nearest Rigidbody2D that `c` should ride on, never `leaving`.
Rigidbody2D* NearestBody(const Collider2D& c, const Rigidbody2D* leaving = nullptr) {
    Rigidbody2D* rb = c.gameObject().GetComponentInParent<Rigidbody2D>();
    // A null result makes Attach give the collider a static body of its own.
    return rb == leaving ? nullptr : rb;
}

template <class T>
void EraseValue(std::vector<T*>& v, const T* value) {
    // Erasing in place keeps the order of the rest, which the creation-ordered collider list
    // depends on. A value that is not there is ignored.
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

}  // namespace

// --- colliders

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.registered_) return;
    // Must be set before Attach, because QueueRebuild ignores unregistered colliders and the
    // shapes would not be built.
    c.registered_ = true;
    impl_->colliders.push_back(&c);
    Attach(c, NearestBody(c));
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (!c.registered_) return;
    Detach(c);
    EraseValue(impl_->colliders, &c);
    c.registered_ = false;
    // The handle may still sit in the rebuild list; with queued_ false, Flush skips it. If the
    // collider is added again before that Flush, the list holds it twice: the first entry builds
    // it and clears queued_, the second is skipped.
    c.queued_ = false;
}

void PhysicsWorld::QueueRebuild(Collider2D& c) {
    if (!c.registered_ || c.queued_) return;
    c.queued_ = true;
    impl_->rebuild.emplace_back(&c);
}

// Expects a collider that holds no body yet, either new or just detached. Afterwards exactly one
// of owner_ and ownBody_ is set, and the rest of this class uses that to find the b2Body. No
// fixture is made here; that waits for Flush.
void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* owner) {
    if (owner) {
        c.owner_ = owner;
        owner->world_ = this;  // so that it lets go of its riders even if it never gets enabled
        owner->colliders_.push_back(&c);
    } else {
        const Transform& t = c.transform();
        c.lastPosition_ = t.position().xy();
        c.lastRotation_ = t.rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(c.lastPosition_);
        def.angle = c.lastRotation_ * kDeg2Rad;
        c.ownBody_ = impl_->world.CreateBody(&def);
    }
    QueueRebuild(c);
}

void PhysicsWorld::Detach(Collider2D& c) {
    // Has to come first: DestroyFixtures finds the b2Body through owner_ or ownBody_, which are
    // cleared below.
    DestroyFixtures(c);
    if (c.owner_) {
        EraseValue(c.owner_->colliders_, &c);
        c.owner_ = nullptr;
    }
    if (c.ownBody_) {
        impl_->world.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    DestroyFixtures(c);
    b2Body* body = c.owner_ ? c.owner_->body_ : c.ownBody_;
    if (!body) return;  // riding on a disabled Rigidbody2D: shapes come back with it
    const Transform& frame = c.owner_ ? c.owner_->transform() : c.transform();
    Affine2 toBody;
    if (!ToBodySpace(c.transform(), frame, toBody)) {
        // Re-parented away from its body: ride on whatever is nearest now.
        Detach(c);
        // Attach queues the collider again. Flush cleared queued_ before calling here, so the
        // request is accepted and handled later in the same Flush, this time against the new body.
        Attach(c, NearestBody(c));
        return;
    }
    auto& pieces = impl_->pieces;
    pieces.clear();
    c.BuildShapes(toBody, pieces);

    const int layer = c.gameObject().layer();
    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = c.restitution_;
    // Box2D needs a density of zero or more, so negative values count as zero.
    def.density = std::max(0.0f, c.density_);
    def.isSensor = c.isTrigger_;
    def.filter = impl_->FilterFor(c);
    // ColliderOf reads this pointer back to get from a fixture to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    bool dropped = false;
    // The shapes can be locals of the loop because CreateFixture clones the shape it is given.
    // Each piece sets def.shape again; the other fields are shared by all pieces.
    for (const auto& piece : pieces) {
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        bool ok = false;
        switch (piece.kind) {
            case Collider2D::ShapePiece::Kind::Polygon:
                ok = MakePolygon(piece, polygon);
                def.shape = &polygon;
                break;
            case Collider2D::ShapePiece::Kind::Circle:
                ok = MakeCircle(piece, circle);
                def.shape = &circle;
                break;
            case Collider2D::ShapePiece::Kind::Edge:
                ok = MakeEdge(piece, edge);
                def.shape = &edge;
                break;
        }
        if (!ok) {
            dropped = true;
            continue;
        }
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    if (dropped && !c.warned_) {
        c.warned_ = true;
        Log::Warning("collider on '" + c.gameObject().name() +
                     "': a piece too small (or not finite) for the physics engine is left out");
    }
    c.shapeFrame_ = toBody;
    c.builtLayer_ = layer;
    // Box2D recomputes a body's mass from densities as fixtures are added, which overwrites a mass
    // set in the def. It is applied again once, after the last fixture.
    if (c.owner_) ApplyMass(*c.owner_);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    if (c.fixtures_.empty()) return;
    b2Body* body = c.owner_ ? c.owner_->body_ : c.ownBody_;
    if (body)
        for (b2Fixture* f : c.fixtures_) body->DestroyFixture(f);  // ends its contacts (recorded)
    c.fixtures_.clear();
    // Removing fixtures also makes Box2D recompute the mass, so the configured one is put back
    // here too.
    if (c.owner_) ApplyMass(*c.owner_);
}

b2Filter PhysicsWorld::Impl::FilterFor(const Collider2D& c) const {
    const int layer = c.gameObject().layer();
    b2Filter filter;
    filter.categoryBits = Layers::CategoryBits(layer);
    // A layer outside the table gets an empty mask and so collides with nothing. Two fixtures with
    // the same nonzero group skip the masks: bodies with collisionGroup 3 both get -3 and never
    // touch, while -3 against -4 is decided by the layers.
    filter.maskBits = layer >= 0 && layer < Layers::kCount ? masks[layer] : 0;
    // A negative Box2D group: fixtures sharing it never collide, whatever their layers say.
    if (c.owner_ && c.owner_->def_.collisionGroup > 0)
        filter.groupIndex = static_cast<int16_t>(-c.owner_->def_.collisionGroup);
    return filter;
}

void PhysicsWorld::UpdateFilter(Collider2D& c) {
    const b2Filter filter = impl_->FilterFor(c);
    // The filter changes on the live fixtures, with no rebuild; Box2D then re-checks their
    // existing contacts.
    for (b2Fixture* f : c.fixtures_) f->SetFilterData(filter);
    c.builtLayer_ = c.gameObject().layer();
}

void PhysicsWorld::Flush() {
    // Index loops: a collider that moved to another body queues itself again.
    auto& rebuild = impl_->rebuild;
    // The size is read anew each time round, and the entry is copied out as a plain pointer, since
    // BuildFixtures may append to this vector and move its storage.
    for (size_t i = 0; i < rebuild.size(); ++i) {
        Collider2D* c = rebuild[i].Get();
        if (!c || !c->queued_ || !c->registered_) continue;
        c->queued_ = false;
        BuildFixtures(*c);
    }
    rebuild.clear();
    auto& joints = impl_->pendingJoints;
    for (size_t i = 0; i < joints.size(); ++i) {
        RevoluteJoint2D* j = joints[i].Get();
        // Skips handles whose object is gone, entries already served by an earlier duplicate, and
        // joints removed since they were queued.
        if (!j || !j->queued_ || !j->registered_) continue;
        j->queued_ = false;
        BuildJoint(*j);
    }
    joints.clear();
}

// --- bodies

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    const Transform& t = rb.transform();
    const Rigidbody2DDef& d = rb.def_;
    b2BodyDef def;
    def.type = ToB2(d.bodyType);
    def.position = ToB2(t.position().xy());
    def.angle = t.rotation() * kDeg2Rad;
    def.linearVelocity = ToB2(rb.velocity_);
    // The velocities are those RemoveBody saved, or those set while there was no body. Angles are
    // degrees on the engine side and radians in Box2D, so 180 goes in as about 3.14.
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.linearDamping = d.linearDrag;
    def.angularDamping = d.angularDrag;
    def.gravityScale = d.gravityScale;
    def.fixedRotation = d.fixedRotation;
    def.bullet = d.continuous;
    def.allowSleep = d.sleepingAllowed;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = impl_->world.CreateBody(&def);
    rb.lastPosition_ = t.position().xy();
    rb.lastRotation_ = t.rotation();
    rb.lastBodyPosition_ = FromB2(rb.body_->GetPosition());
    rb.lastBodyAngle_ = rb.body_->GetAngle();
    impl_->bodies.push_back(&rb);
    // The new body goes to the end of the list, which may put it after its own children.
    impl_->bodiesOrderDirty = true;

    // Colliders kept while the body was disabled get their shapes back; colliders below that
    // now find this body nearest (they had their own static body, or a parent's) move over.
    for (Collider2D* c : rb.colliders_) QueueRebuild(*c);
    ClaimColliders(rb.transform(), rb);
    ApplyMass(rb);
    // Joints that could not be built without this body left the pending list, so they are all
    // offered again. QueueJoint turns away those already made or queued.
    for (RevoluteJoint2D* j : impl_->allJoints) QueueJoint(*j);
}

// Walks down from the body's own object and stops at any descendant with its own Rigidbody2D,
// since that body is nearer to everything below it. Unregistered colliders are passed over;
// AddCollider finds their body when they are enabled.
void PhysicsWorld::ClaimColliders(Transform& at, Rigidbody2D& rb) {
    GameObject& o = at.gameObject();
    if (&o != &rb.gameObject())
        if (Rigidbody2D* other = o.GetComponent<Rigidbody2D>(); other && other != &rb) return;
    for (Collider2D* c : o.GetComponents<Collider2D>())
        if (c->registered_ && c->owner_ != &rb && NearestBody(*c) == &rb) {
            Detach(*c);
            Attach(*c, &rb);
        }
    for (size_t i = 0; i < at.childCount(); ++i) ClaimColliders(*at.GetChild(i), rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Saved before the b2Body goes, so that AddBody can restore the motion when the body returns.
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
    // Must run while body_ is still set, or the colliders would keep pointers to fixtures that
    // DestroyBody frees. Riders stay in colliders_ with owner_ set; BuildFixtures does nothing for
    // them until AddBody queues them again.
    for (Collider2D* c : rb.colliders_) DestroyFixtures(*c);  // they wait for the body to come back
    b2Body* body = rb.body_;
    // Cleared first, so that callbacks run from inside DestroyBody already find this body gone.
    rb.body_ = nullptr;
    impl_->world.DestroyBody(body);  // its joints say goodbye
    EraseValue(impl_->bodies, &rb);
    rb.hasMovePosition_ = rb.hasMoveRotation_ = rb.restoreVelocity_ = false;
}

// Unlike RemoveBody, this also ends the riding. RemoveBody has destroyed the fixtures by now, so
// clearing owner_ is all the detaching needed. Without reattach the colliders are left with no
// body at all.
void PhysicsWorld::ReleaseBody(Rigidbody2D& rb, bool reattach) {
    RemoveBody(rb);
    // The list is taken out first, so nothing changes it while the loop attaches riders elsewhere.
    std::vector<Collider2D*> riders = std::move(rb.colliders_);
    rb.colliders_.clear();
    for (Collider2D* c : riders) {
        c->owner_ = nullptr;
        if (reattach && c->registered_) Attach(*c, NearestBody(*c, &rb));
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Starts from the densities each time; otherwise a mass set earlier would be read back as the
    // computed one. A def mass of zero or less keeps this result.
    body->ResetMassData();
    if (rb.def_.mass <= 0.0f) return;
    b2MassData md;
    body->GetMassData(&md);
    const float computed = md.mass;
    // Inertia scales with mass for an unchanged shape. If the fixtures give mass 4 and inertia 2
    // and the def asks for 10, inertia becomes 2 * 10 / 4 = 5. With no computed mass there is no
    // ratio, so inertia stays as it is.
    md.I = computed > 0.0f ? md.I * (rb.def_.mass / computed) : md.I;
    md.mass = rb.def_.mass;
    body->SetMassData(&md);
}

// --- joints

void PhysicsWorld::AddJoint(RevoluteJoint2D& j) {
    if (j.registered_) return;
    j.registered_ = true;
    impl_->allJoints.push_back(&j);
    QueueJoint(j);
}

void PhysicsWorld::RemoveJoint(RevoluteJoint2D& j) {
    if (!j.registered_) return;
    if (j.joint_) {
        impl_->world.DestroyJoint(j.joint_);
        // Box2D calls SayGoodbye only for joints that go along with a body, so an explicit removal
        // clears the pointer itself.
        j.joint_ = nullptr;
    }
    EraseValue(impl_->allJoints, &j);
    j.registered_ = false;
    j.queued_ = false;
}

void PhysicsWorld::QueueJoint(RevoluteJoint2D& j) {
    if (!j.registered_ || j.queued_ || j.joint_) return;
    j.queued_ = true;
    impl_->pendingJoints.emplace_back(&j);
}

void PhysicsWorld::BuildJoint(RevoluteJoint2D& j) {
    const Rigidbody2D* own = j.gameObject().GetComponent<Rigidbody2D>();
    if (!own) {
        if (!j.warned_)
            Log::Warning("revolute joint on '" + j.gameObject().name() +
                         "' has no Rigidbody2D on its object");
        j.warned_ = true;
        return;
    }
    // Returning without a joint loses nothing: AddBody queues every unmade joint again.
    if (!own->body_) return;  // waits for its body
    b2Body* other = nullptr;
    if (const Rigidbody2D* connected = j.def_.connectedBody.Get()) {
        if (connected == own) {
            if (!j.warned_)
                Log::Warning("revolute joint on '" + j.gameObject().name() + "' connects its own body");
            j.warned_ = true;
            return;
        }
        // wantsConnected_ tells a joint that never named a body, which is pinned to the ground,
        // from one whose named body was destroyed, which must not suddenly hang from the ground.
        other = connected->body_;
    } else if (!j.wantsConnected_) {
        other = impl_->Ground();
    }
    if (!other) return;  // the connected body is disabled (waits) or gone (stays unmade)

    const RevoluteJoint2DDef& d = j.def_;
    b2RevoluteJointDef def;
    // Initialize takes the anchor in world space and records the current relative angle as zero.
    // Limits therefore count from the pose at the time of building, and own body is body B.
    def.Initialize(other, own->body_, ToB2(j.transform().TransformPoint(d.anchor)));
    def.enableLimit = d.enableLimit;
    // Box2D expects lower <= upper, so limits given as 30 and -45 become -45 to 30.
    def.lowerAngle = std::min(d.lowerAngle, d.upperAngle) * kDeg2Rad;
    def.upperAngle = std::max(d.lowerAngle, d.upperAngle) * kDeg2Rad;
    def.enableMotor = d.enableMotor;
    def.motorSpeed = d.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = d.maxMotorTorque;
    def.collideConnected = d.collideConnected;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = impl_->world.CreateJoint(&def);
}

}  // namespace engine
