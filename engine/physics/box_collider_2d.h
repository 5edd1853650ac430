#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

/// A box centred on the object's origin (plus offset), turned and scaled with the object.
class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f}) : size_(size) {}
    SLOWSHOT_CLONEABLE(BoxCollider2D)

    /// Full width and height in local units.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

private:
    Vec2 size_;
};

}  // namespace engine
