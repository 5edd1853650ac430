#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

/// A 2D affine map: world = [a c; b d] * p + (tx, ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const;
    static Affine2 TRS(Vec2 t, float rotationDeg, Vec2 scale);
    /// TRS from the cosine and sine of the rotation (as RotationOf gives them).
    static Affine2 TRS(Vec2 t, Vec2 cosSin, Vec2 scale) {
        return {cosSin.x * scale.x, cosSin.y * scale.x, -cosSin.y * scale.y, cosSin.x * scale.y, t.x, t.y};
    }
    /// The cosine and sine TRS uses for `rotationDeg`.
    static Vec2 RotationOf(float rotationDeg);
};

/// Place of an object: local position, rotation (degrees about z) and scale under its parent.
/// World values are computed from the chain of parents when first asked after a change and kept
/// until this transform or one above it changes again.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    /// A descendant by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform& root();

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Invalidate();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Invalidate();
    }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) {
        localScale_ = s;
        Invalidate();
    }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3{world, position().z}); }
    /// World rotation in degrees; a mirrored parent turns its children the other way.
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;

    const Affine2& LocalToWorld() const {
        if (dirty_) Refresh();
        return world_;
    }
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    Vec2 TransformDirection(Vec2 local) const { return Rotate(local, rotation()); }
    /// The local +x axis in world space (unit length).
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    void SetParentPointer(Transform* parent);
    /// This transform's world values and those of everything under it are stale. A clean
    /// transform always has clean parents, so a dirty one has only dirty children below it.
    void Invalidate();
    void Refresh() const;
    float ParentZ() const;
    float ParentRotation() const;
    float ParentMirror() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    // World values, kept while dirty_ is false.
    mutable bool dirty_ = true;
    mutable Affine2 world_;
    mutable float worldZ_ = 0.0f;
    mutable float worldRotation_ = 0.0f;
};

}  // namespace engine
