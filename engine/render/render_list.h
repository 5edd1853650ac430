#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// World primitives go through the view (camera); screen primitives are in pixels, origin top-left.
enum class DrawSpace : uint8_t { World, Screen };
enum class TextAlign : uint8_t { Left, Center, Right };
/// The body face for running text, the display face for titles and big numbers.
enum class Font : uint8_t { Body, Display };

/// The camera the world is drawn through: centre in world units, orthographic half-height.
struct View {
    Vec2 center;
    float orthographicSize = 5.0f;
};

struct DrawCommand {
    enum class Kind : uint8_t { Polygon, Line, Circle, Text, Sprite };
    Kind kind = Kind::Polygon;
    DrawSpace space = DrawSpace::World;
    TextAlign align = TextAlign::Left;
    Font font = Font::Body;
    bool filled = true;
    int order = 0;  ///< lower draws first; equal orders keep submission order
    Color color;
    float width = 0.0f;   ///< line width, circle radius, text size (pixels), sprite width
    float height = 0.0f;  ///< sprite height
    float rotationDeg = 0.0f;
    Vec2 position;       ///< circle centre, text anchor, sprite centre
    uint32_t first = 0;  ///< first point (polygon, line) or first text byte
    uint32_t count = 0;  ///< number of points or text bytes
};

/// Everything one frame draws, in one flat list of commands over shared point and text pools,
/// so filling it allocates nothing once warm.
class RenderList {
public:
    void Clear();

    void Polygon(std::span<const Vec2> points, Color color, int order = 0,
                 DrawSpace space = DrawSpace::World);
    /// A polyline; `width` is in the space's units (world units or pixels), at least one pixel drawn.
    void Line(std::span<const Vec2> points, float width, Color color, int order = 0,
              DrawSpace space = DrawSpace::World);
    void Circle(Vec2 center, float radius, Color color, bool filled = true, int order = 0,
                DrawSpace space = DrawSpace::World);
    /// Text size is in pixels whatever the space. The anchor is the left edge, centre or right edge
    /// (by `align`) at the text's vertical middle; '\n' starts a new line.
    void Text(Vec2 anchor, std::string_view text, float sizePx, Color color,
              TextAlign align = TextAlign::Left, int order = 0, DrawSpace space = DrawSpace::Screen,
              Font font = Font::Body);
    /// A named picture from assets/ (no extension), tinted; drawn as a tinted box when missing.
    /// Rotation is counter-clockwise as seen; a negative width or height mirrors the picture.
    void Sprite(std::string_view name, Vec2 center, Vec2 size, float rotationDeg, Color tint, int order = 0,
                DrawSpace space = DrawSpace::World);

    View view;
    Color clearColor{30, 34, 44, 255};

    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::span<const Vec2> PointsOf(const DrawCommand& c) const { return {points_.data() + c.first, c.count}; }
    std::string_view TextOf(const DrawCommand& c) const { return {text_.data() + c.first, c.count}; }
    /// Commands sorted by order, stable; indexes into commands().
    const std::vector<uint32_t>& SortedOrder() const;

private:
    std::vector<DrawCommand> commands_;
    std::vector<Vec2> points_;
    std::vector<char> text_;
    mutable std::vector<uint32_t> sorted_;
};

/// Turns a render list into pixels somewhere: a window, a PNG, or nowhere.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    /// Whether drawing is worth doing at all (false for the null backend).
    virtual bool draws() const = 0;
    virtual void Present(const RenderList& list) = 0;
    /// Writes the last presented frame as PNG; false (with a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void Resize(int width, int height) = 0;
    /// Width in pixels of one line of `text` at `sizePx`; backends that draw text measure it with their
    /// font, the rest estimate it (ApproximateTextWidth), so layout works headless too.
    virtual float MeasureText(std::string_view text, float sizePx, Font font) const;
};

/// A font-free estimate of a line's width: average glyph widths of the two faces.
float ApproximateTextWidth(std::string_view text, float sizePx, Font font);

/// Converts between world units and screen pixels for a view on a screen of w x h pixels.
struct ViewTransform {
    View view;
    int screenWidth = 1;
    int screenHeight = 1;

    float PixelsPerUnit() const { return screenHeight / (2.0f * view.orthographicSize); }
    Vec2 WorldToScreen(Vec2 p) const {
        float k = PixelsPerUnit();
        return {(p.x - view.center.x) * k + screenWidth * 0.5f,
                screenHeight * 0.5f - (p.y - view.center.y) * k};
    }
    Vec2 ScreenToWorld(Vec2 s) const {
        float k = PixelsPerUnit();
        return {(s.x - screenWidth * 0.5f) / k + view.center.x,
                (screenHeight * 0.5f - s.y) / k + view.center.y};
    }
};

}  // namespace engine
