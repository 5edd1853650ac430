#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/render_list.h"

namespace engine {

/// A line of text in the world at its object's position; its height in pixels follows the
/// object's scale. Hidden by disabling it or by an empty text.
class TextRenderer : public Component {
public:
    TextRenderer() = default;
    explicit TextRenderer(std::string text) : text(std::move(text)) {}
    SLOWSHOT_CLONEABLE(TextRenderer)

    void Draw(RenderList& list) override;

    std::string text;
    float sizePx = 24.0f;
    Color color;
    TextAlign align = TextAlign::Center;
    int order = 0;
};

}  // namespace engine
