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
    dirty_ = true;
}

std::string_view Label::shownText(const StringTable* strings) const {
    if (!key_.empty() && strings)
        if (const std::string* found = strings->Find(key_)) return *found;
    return text_;
}

void Label::Rewrap(const Painter& painter, std::string_view shown, float sizePx) const {
    const float width = screenRect_.w;
    if (!dirty_ && shown.data() == wrappedText_.data() && shown.size() == wrappedText_.size() &&
        width == wrappedWidth_ && sizePx == wrappedSize_)
        return;
    dirty_ = false;
    wrappedText_ = shown;
    wrappedWidth_ = width;
    wrappedSize_ = sizePx;
    lines_.clear();
    const auto font = static_cast<uint8_t>(this->font);
    size_t lineStart = 0;
    while (lineStart <= shown.size()) {
        size_t lineEnd = shown.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = shown.size();
        if (!wrap) {
            lines_.push_back({static_cast<uint32_t>(lineStart), static_cast<uint32_t>(lineEnd - lineStart)});
        } else {
            // Greedy: take words while the line fits; a single word wider than the line stands alone.
            size_t start = lineStart;
            while (start < lineEnd) {
                size_t end = start, fit = start;
                while (end < lineEnd) {
                    size_t next = shown.find(' ', end + 1);
                    if (next == std::string_view::npos || next > lineEnd) next = lineEnd;
                    if (fit > start &&
                        painter.TextWidth(shown.substr(start, next - start), sizePx, font) > width)
                        break;
                    fit = end = next;
                }
                lines_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(fit - start)});
                start = fit;
                while (start < lineEnd && shown[start] == ' ') ++start;
            }
            if (lineStart == lineEnd) lines_.push_back({static_cast<uint32_t>(lineStart), 0});
        }
        lineStart = lineEnd + 1;
    }
}

std::vector<std::string_view> Label::Lines(const Painter& painter) const {
    const std::string_view shown = shownText(painter.strings);
    Rewrap(painter, shown, drawnSize_ > 0.0f ? drawnSize_ : fontSize * painter.unit);
    std::vector<std::string_view> out;
    for (const Line& l : lines_) out.push_back(shown.substr(l.first, l.count));
    return out;
}

void Label::DrawSelf(Painter& painter) const {
    const std::string_view shown = shownText(painter.strings);
    if (shown.empty()) return;
    const auto face = static_cast<uint8_t>(font);
    float sizePx = fontSize * unit_;
    Rewrap(painter, shown, sizePx);
    if (shrinkToFit && screenRect_.w > 0.0f) {
        // A caption that does not fit is made smaller rather than cut at the screen's edge.
        float widest = 0.0f;
        for (const Line& l : lines_)
            widest = std::max(widest, painter.TextWidth(shown.substr(l.first, l.count), sizePx, face));
        if (widest > screenRect_.w) sizePx *= std::max(kSmallestShrink, screenRect_.w / widest);
        const float tallest = screenRect_.h / (static_cast<float>(lines_.size()) * kLineSpacing);
        if (!wrap && lines_.size() > 0 && sizePx > tallest && tallest > 0.0f)
            sizePx = std::max(sizePx * kSmallestShrink, tallest);
    }
    drawnSize_ = sizePx;
    const float lineHeight = sizePx * kLineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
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
            if (shadow.a > 0)
                painter.list.Text({x + shadowOffset.x * unit_, y + shadowOffset.y * unit_}, line, sizePx,
                                  shadow, align, painter.order, DrawSpace::Screen, font);
            if (outline.a > 0 && o > 0.0f) {
                const Vec2 around[] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, o}, {-o, o}, {o, -o}};
                for (Vec2 d : around)
                    painter.list.Text({x + d.x, y + d.y}, line, sizePx, outline, align, painter.order,
                                      DrawSpace::Screen, font);
            }
            painter.list.Text({x, y}, line, sizePx, main, align, painter.order, DrawSpace::Screen, font);
        }
        y += lineHeight;
    }
}

}  // namespace engine::ui
