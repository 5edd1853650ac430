/*
 * Turns local placements in a tree into cached world values and back. Setters store local values
 * and mark the subtree dirty; LocalToWorld then lets Refresh bring the parents up to date first
 * and cache map, z and rotation. World setters take out the parent's part and end in the local
 * setters, so both kinds share one invalidation path. A link is held twice, in parent_ and in the
 * parent's children_, and SetParent changes both.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

// Determinant 0 means the plane is flattened and cannot be restored, so the identity is returned.
// With scale 2 and tx 3, a becomes 0.5 and tx -1.5, which takes 5 back to 1.
Affine2 Affine2::Inverse() const {
    float det = Determinant();
    if (det == 0.0f) return {};
    float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Vec2 Affine2::RotationOf(float rotationDeg) {
    const float r = rotationDeg * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Affine2 Affine2::TRS(Vec2 t, float rotationDeg, Vec2 scale) { return TRS(t, RotationOf(rotationDeg), scale); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    SetParentPointer(nullptr);
}

void Transform::SetParentPointer(Transform* parent) {
    parent_ = parent;
    Invalidate();
}

void Transform::Invalidate() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_) child->Invalidate();
}

void Transform::Refresh() const {
    // The same arithmetic as walking the chain on every read, done once per change.
    const Affine2 local = Affine2::TRS(localPosition_.xy(), localRotation_, localScale_);
    if (parent_) {
        // Must come before the reads below: it refreshes the parent's worldZ_ and worldRotation_
        // along with its map.
        const Affine2& parentWorld = parent_->LocalToWorld();
        world_ = parentWorld * local;
        worldZ_ = parent_->worldZ_ + localPosition_.z;
        worldRotation_ =
            parent_->worldRotation_ + (parentWorld.Determinant() < 0.0f ? -1.0f : 1.0f) * localRotation_;
    } else {
        world_ = local;
        worldZ_ = 0.0f + localPosition_.z;
        worldRotation_ = 0.0f + 1.0f * localRotation_;
    }
    dirty_ = false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Hanging a transform under itself or a descendant would close a loop, and walks up the
    // parents would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before the link changes; afterwards these would be computed under the new parent.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    DetachFromParent();
    SetParentPointer(parent);
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // Undoes the product in lossyScale: world scale 6 under a parent scale of 2 is stored as
        // 3. A parent scale of 0 cannot be divided out, so the world scale itself is stored.
        SetLocalScale(
            {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y});
    }
    owner_->OnParentChanged();
}

// Matches each part among direct children and takes the first match without going back, so a later
// sibling of the same name is not searched. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->owner_->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

float Transform::ParentZ() const {
    if (!parent_) return 0.0f;
    parent_->LocalToWorld();
    return parent_->worldZ_;
}
float Transform::ParentRotation() const {
    if (!parent_) return 0.0f;
    parent_->LocalToWorld();
    return parent_->worldRotation_;
}
float Transform::ParentMirror() const {
    return parent_ && parent_->LocalToWorld().Determinant() < 0.0f ? -1.0f : 1.0f;
}

Vec3 Transform::position() const {
    Vec2 p = parent_ ? parent_->LocalToWorld().Apply(localPosition_.xy()) : localPosition_.xy();
    return {p, ParentZ() + localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
    Vec2 p = parent_ ? parent_->WorldToLocal().Apply(world.xy()) : world.xy();
    SetLocalPosition({p, world.z - ParentZ()});
}

float Transform::rotation() const {
    LocalToWorld();
    return worldRotation_;
}

// Reverses the sum in Refresh. Under a mirrored parent at 30 degrees, world 20 is stored as (20 -
// 30) * -1 = 10, which reads back as 30 - 10.
void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation((worldDegrees - ParentRotation()) * ParentMirror());
}

Vec2 Transform::lossyScale() const {
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    return {ps.x * localScale_.x, ps.y * localScale_.y};
}

}  // namespace engine
