/*
 * Holds the settings shared by the colliders and ties each one to the physics world while it is
 * enabled. Changes to offset, trigger flag or density go through MarkShapeDirty, which queues a
 * rebuild, while friction and restitution are written straight into the live fixtures. Queries
 * flush the world first, so they see changes made just before the call.
 */
#include "engine/physics/collider_2d.h"

#include <atomic>

#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {
// Contact pairs are keyed by id, not address: a freed collider's address can come back.
uint64_t NextColliderId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Collider2D::Collider2D() : id_(NextColliderId()) {}

// Copies settings only: the copy gets a fresh id and starts unregistered, with no world, body or
// fixtures, so it never shares the source's fixtures.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset_(other.offset_),
      isTrigger_(other.isTrigger_),
      friction_(other.friction_),
      restitution_(other.restitution_),
      density_(other.density_),
      id_(NextColliderId()) {}

Collider2D::~Collider2D() {
    if (registered_ && world_) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::MarkShapeDirty() {
    // An unregistered collider has nothing to rebuild; its stored settings are simply there when
    // it is enabled.
    if (registered_ && world_) world_->QueueRebuild(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Rebuilt rather than flipped in place: a contact then ends as the kind it began as.
    MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetRestitution(float restitution) {
    restitution_ = restitution;
    for (b2Fixture* f : fixtures_) f->SetRestitution(restitution);
}

void Collider2D::SetDensity(float density) {
    if (density == density_) return;
    density_ = density;
    MarkShapeDirty();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!world_) return false;
    world_->Flush();
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

Bounds2D Collider2D::bounds() const {
    Bounds2D out;
    if (!world_) return out;
    world_->Flush();
    for (const b2Fixture* f : fixtures_) {
        b2AABB box;
        // Child index 0 covers the whole shape, since polygons, circles and edges each have a
        // single child.
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        // The first box replaces the default corners outright, so they can't stretch the result.
        if (out.empty) {
            out = {FromB2(box.lowerBound), FromB2(box.upperBound), false};
        } else {
            out.min = {std::min(out.min.x, box.lowerBound.x), std::min(out.min.y, box.lowerBound.y)};
            out.max = {std::max(out.max.x, box.upperBound.x), std::max(out.max.y, box.upperBound.y)};
        }
    }
    return out;
}

}  // namespace engine
