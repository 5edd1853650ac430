#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/fx/shape.h"

namespace engine {

/// Draws a picture made of shapes (coloured shapes or named sprites) at its object, tinted.
/// Hidden by disabling it.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::vector<Shape> shapes) : shapes(std::move(shapes)) {}
    SLOWSHOT_CLONEABLE(SpriteRenderer)

    void Draw(RenderList& list) override { DrawShapes(list, shapes, transform(), color, order); }

    std::vector<Shape> shapes;
    Color color;
    int order = 0;
};

}  // namespace engine
