/*
 * Records a frame's drawing as plain data for a backend to play back. Each call appends one
 * command; outlines go into a shared point array and strings into a shared character array, where
 * the command finds them by first and count. SortedOrder then gives the sequence to draw in
 * without moving the commands. Clear empties the arrays together, because the offsets mean nothing
 * without them. A rough text width is also here, as the default for backends that do not measure
 * with a real font.
 */
#include "engine/render/render_list.h"

#include <algorithm>

namespace engine {

void RenderList::Clear() {
    // clear() keeps capacity, so a warm list refills without allocating.
    commands_.clear();
    points_.clear();
    text_.clear();
}

void RenderList::Polygon(std::span<const Vec2> points, Color color, int order, DrawSpace space) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Polygon;
    c.space = space;
    c.order = order;
    c.color = color;
    // Taken before the insert, so it is the index of this outline's first point. After a polygon
    // of 4 points, one of 3 gets first 4 and count 3. An index also stays good when the vector
    // reallocates, which a pointer would not.
    c.first = static_cast<uint32_t>(points_.size());
    c.count = static_cast<uint32_t>(points.size());
    points_.insert(points_.end(), points.begin(), points.end());
    commands_.push_back(c);
}

void RenderList::Line(std::span<const Vec2> points, float width, Color color, int order, DrawSpace space) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Line;
    c.space = space;
    c.order = order;
    c.color = color;
    c.width = width;
    c.first = static_cast<uint32_t>(points_.size());
    c.count = static_cast<uint32_t>(points.size());
    points_.insert(points_.end(), points.begin(), points.end());
    commands_.push_back(c);
}

void RenderList::Circle(Vec2 center, float radius, Color color, bool filled, int order, DrawSpace space) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Circle;
    c.space = space;
    c.order = order;
    c.color = color;
    c.filled = filled;
    // A circle stores no points; its radius travels in width.
    c.width = radius;
    c.position = center;
    commands_.push_back(c);
}

void RenderList::Text(Vec2 anchor, std::string_view text, float sizePx, Color color, TextAlign align,
                      int order, DrawSpace space, Font font) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.font = font;
    c.space = space;
    c.align = align;
    c.order = order;
    c.color = color;
    c.width = sizePx;
    c.position = anchor;
    // Offset and count are in bytes, not glyphs, and no terminator is stored, so a reader must use
    // count to find the end.
    c.first = static_cast<uint32_t>(text_.size());
    c.count = static_cast<uint32_t>(text.size());
    text_.insert(text_.end(), text.begin(), text.end());
    commands_.push_back(c);
}

void RenderList::Sprite(std::string_view name, Vec2 center, Vec2 size, float rotationDeg, Color tint,
                        int order, DrawSpace space) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.space = space;
    c.order = order;
    c.color = tint;
    c.width = size.x;
    c.height = size.y;
    c.rotationDeg = rotationDeg;
    c.position = center;
    // Sprite names share text_ with the drawn strings; the command's kind tells which it is.
    c.first = static_cast<uint32_t>(text_.size());
    c.count = static_cast<uint32_t>(name.size());
    text_.insert(text_.end(), name.begin(), name.end());
    commands_.push_back(c);
}

const std::vector<uint32_t>& RenderList::SortedOrder() const {
    // The result lives in a member that the next call rewrites. Orders 5, 0, 5 give the indices 1,
    // 0, 2: lowest order first, ties in the order they were recorded.
    sorted_.resize(commands_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    // std::stable_sort may allocate a merge buffer; sorting on (order, index) is just as stable and does not.
    std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t a, uint32_t b) {
        int oa = commands_[a].order, ob = commands_[b].order;
        return oa != ob ? oa < ob : a < b;
    });
    return sorted_;
}

float ApproximateTextWidth(std::string_view text, float sizePx, Font font) {
    // The display face is condensed capitals; the body face is a wide sans.
    const float perGlyph = font == Font::Display ? 0.42f : 0.56f;
    size_t glyphs = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++glyphs;  // count UTF-8 lead bytes only
    // Two letters of which one takes two UTF-8 bytes count as 2 glyphs, so at 20 px in the body
    // face this gives 2 * 20 * 0.56 = 22.4.
    return static_cast<float>(glyphs) * sizePx * perGlyph;
}

float IRenderBackend::MeasureText(std::string_view text, float sizePx, Font font) const {
    return ApproximateTextWidth(text, sizePx, font);
}

}  // namespace engine
