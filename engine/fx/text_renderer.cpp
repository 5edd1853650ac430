/*
 * Queues one world-space line of text at the transform's position, with its size multiplied by the
 * root of the absolute determinant.
 */
#include "engine/fx/text_renderer.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

void TextRenderer::Draw(RenderList& list) {
    if (text.empty() || color.a == 0) return;
    const Transform& t = transform();
    const float scale = std::sqrt(std::fabs(t.LocalToWorld().Determinant()));
    list.Text(t.position().xy(), text, sizePx * scale, color, align, order, DrawSpace::World);
}

}  // namespace engine
