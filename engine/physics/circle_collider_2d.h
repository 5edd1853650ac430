#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

/// A circle; under a non-uniform scale the radius follows the larger axis.
class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
    SLOWSHOT_CLONEABLE(CircleCollider2D)

    /// Radius in local units.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

private:
    float radius_;
};

}  // namespace engine
