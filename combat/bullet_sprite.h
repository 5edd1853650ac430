#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace slowshot {

/// How a bullet looks in flight: a shaft along its heading with a head at the front.
class BulletSprite : public engine::Component {
public:
    BulletSprite() = default;
    BulletSprite(engine::Color color, float length) : color(color), length(length) {}
    SLOWSHOT_CLONEABLE(BulletSprite)

    void Draw(engine::RenderList& list) override;

    engine::Color color{235, 225, 200, 255};
    /// World units.
    float length = 0.6f;
    float width = 0.05f;
};

}  // namespace slowshot
