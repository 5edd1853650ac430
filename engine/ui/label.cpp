/*
 * Wraps, sizes and draws a label's text. Drawing picks the shown words, has Rewrap split them into
 * lines at full size, shrinks the letters if they do not fit, then places the lines by alignment.
 * Lines are kept as offsets into the shown text and reused while the wrap key matches and dirty_
 * is clear, so a new input that affects line breaks must join the key or set dirty_.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/string_table.h"

namespace engine::ui {
namespace {

constexpr float kLineSpacing = 1.2f;
constexpr float kSmallestShrink = 0.5f;

}  // namespace

void Label::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    // The wrap key compares the text's address and length, not its letters, so replacing "cat"
    // with "dog" in the same buffer would go unnoticed without this.
    dirty_ = true;
}

// The result is a view into the table's string or text_, not a copy, so it must not outlive a
// change to either.
std::string_view Label::shownText(const StringTable* strings) const {
    if (!key_.empty() && strings)
        if (const std::string* found = strings->Find(key_)) return *found;
    return text_;
}

void Label::Rewrap(const Painter& painter, std::string_view shown, float sizePx) const {
    const WrapKey key{shown.data(),
                      shown.size(),
                      screenRect_.w,
                      sizePx,
                      painter.measure,
                      painter.strings,
                      painter.strings ? painter.strings->revision() : 0,
                      font,
                      wrap};
    if (!dirty_ && key == wrapped_) return;
    dirty_ = false;
    wrapped_ = key;
    lines_.clear();
    const auto face = static_cast<uint8_t>(font);
    const float width = screenRect_.w;
    auto push = [this](size_t first, size_t end) {
        lines_.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(end - first)});
    };
    size_t lineStart = 0;
    for (;;) {
        // Each pass handles one stretch up to a line break. Empty text or a trailing break still
        // yields an empty line, so lines_ always has an entry and DrawSelf can divide by its size.
        const size_t newline = shown.find('\n', lineStart);
        const size_t lineEnd = newline == std::string_view::npos ? shown.size() : newline;
        // An empty stretch is pushed here because the word loop would add nothing and the blank
        // line would vanish.
        if (!wrap || lineStart == lineEnd) {
            push(lineStart, lineEnd);
        } else {
            // Greedy: the first word always stands; the next joins while the line still fits. Spaces
            // where a line breaks belong to neither line, so wrapped lines centre true.
            size_t start = lineStart;
            while (start < lineEnd) {
                size_t end = start;
                while (end < lineEnd && shown[end] == ' ') ++end;
                while (end < lineEnd && shown[end] != ' ') ++end;
                while (end < lineEnd) {
                    size_t next = end;
                    while (next < lineEnd && shown[next] == ' ') ++next;
                    // Only spaces remain, so end stays after the last word and they are left out.
                    if (next == lineEnd) break;
                    while (next < lineEnd && shown[next] != ' ') ++next;
                    // Measures the whole candidate line, not the word alone. If "aa bb" fits but
                    // "aa bb cc" does not, the lines are "aa bb" and "cc". A single word wider
                    // than the rectangle keeps its own line, so the loop always moves on.
                    if (painter.TextWidth(shown.substr(start, next - start), sizePx, face) > width) break;
                    end = next;
                }
                push(start, end);
                start = end;
                while (start < lineEnd && shown[start] == ' ') ++start;
            }
        }
        if (newline == std::string_view::npos) break;
        lineStart = newline + 1;
    }
    widest_ = 0.0f;
    for (const Line& l : lines_)
        widest_ = std::max(widest_, painter.TextWidth(shown.substr(l.first, l.count), sizePx, face));
}

std::vector<std::string_view> Label::Lines(const Painter& painter) const {
    const std::string_view shown = shownText(painter.strings);
    // The same size as DrawSelf uses, so both share one cached wrap.
    Rewrap(painter, shown, fontSize * unit_);
    std::vector<std::string_view> out;
    for (const Line& l : lines_) out.push_back(shown.substr(l.first, l.count));
    return out;
}

void Label::DrawSelf(Painter& painter) const {
    const std::string_view shown = shownText(painter.strings);
    if (shown.empty()) return;
    const float fullPx = fontSize * unit_;
    Rewrap(painter, shown, fullPx);
    float sizePx = fullPx;
    if (shrinkToFit && screenRect_.w > 0.0f) {
        // A caption that does not fit is made smaller rather than cut at the screen's edge.
        if (widest_ > screenRect_.w) sizePx *= screenRect_.w / widest_;
        // The letter size at which all lines fill the height: 60 pixels and two lines give 60 / (2
        // * 1.2) = 25.
        const float tallest = screenRect_.h / (static_cast<float>(lines_.size()) * kLineSpacing);
        if (!wrap && sizePx > tallest && tallest > 0.0f) sizePx = tallest;
        // The floor comes last and wins over the fit: 40 pixel letters needing 13 stop at 20 and
        // may overflow.
        sizePx = std::max(sizePx, fullPx * kSmallestShrink);
    }
    drawnSize_ = sizePx;
    const float lineHeight = sizePx * kLineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    // y is the middle of a line's slot, hence the half line height. Three lines of 24 centred on
    // 100 start at 100 - 36 + 12 = 76 and put the second exactly at 100.
    float y = screenRect_.y + lineHeight * 0.5f;
    if (verticalAlign == VerticalAlign::Middle)
        y = screenRect_.center().y - blockHeight * 0.5f + lineHeight * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom)
        y = screenRect_.y + screenRect_.h - blockHeight + lineHeight * 0.5f;
    const float x = align == TextAlign::Left     ? screenRect_.x
                    : align == TextAlign::Center ? screenRect_.center().x
                                                 : screenRect_.x + screenRect_.w;
    const Color main = Faded(color, drawAlpha_);
    const Color shadow = Faded(shadowColor, drawAlpha_);
    const Color outline = Faded(outlineColor, drawAlpha_);
    const float o = outlineWidth * unit_;
    for (const Line& l : lines_) {
        const std::string_view line = shown.substr(l.first, l.count);
        if (!line.empty()) {
            // Shadow, outline and letters share one draw order, so they are issued back to front.
            if (shadow.a > 0)
                painter.list.Text({x + shadowOffset.x * unit_, y + shadowOffset.y * unit_}, line, sizePx,
                                  shadow, align, painter.order, DrawSpace::Screen, font);
            if (outline.a > 0 && o > 0.0f) {
                // The outline is eight copies of the line, shifted to the sides and the diagonals.
                const Vec2 around[] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, o}, {-o, o}, {o, -o}};
                for (Vec2 d : around)
                    painter.list.Text({x + d.x, y + d.y}, line, sizePx, outline, align, painter.order,
                                      DrawSpace::Screen, font);
            }
            painter.list.Text({x, y}, line, sizePx, main, align, painter.order, DrawSpace::Screen, font);
        }
        // Advances for empty lines too, which keeps blank lines as gaps.
        y += lineHeight;
    }
}

}  // namespace engine::ui
