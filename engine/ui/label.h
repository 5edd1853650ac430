#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_list.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// Text in a rectangle: one face and size, aligned left, centred or right and centred vertically,
/// wrapped at word boundaries to the rectangle's width when asked, with an outline or a drop shadow.
/// A label with a key shows the string table's text for it (the text itself when the key is unknown).
class Label : public Widget {
public:
    enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

    /// Sets the words shown; the same words again change nothing (no allocation, no re-wrap).
    void SetText(std::string_view text);
    const std::string& text() const { return text_; }
    /// Shows the string table's text for `key`.
    void SetKey(std::string key) {
        if (key == key_) return;
        key_ = std::move(key);
        dirty_ = true;
    }
    const std::string& key() const { return key_; }
    /// The words drawn: the key's text when the table has it, else the text.
    std::string_view shownText(const StringTable* strings) const;

    /// Height of the letters in design units.
    float fontSize = 24.0f;
    Font font = Font::Body;
    Color color{255, 255, 255, 255};
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = false;
    /// Shrinks the letters (down to half of `fontSize`) until the longest line fits the width and,
    /// unwrapped, the lines fit the height.
    bool shrinkToFit = true;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0.0f;  ///< design units
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{2.0f, 2.0f};  ///< design units

    /// The lines a draw with `painter` shows (wrapping and explicit line breaks), for tests and
    /// layout checks.
    std::vector<std::string_view> Lines(const Painter& painter) const;
    /// The size in pixels the last draw used (after shrinking to fit).
    float drawnSizePx() const { return drawnSize_; }

protected:
    void DrawSelf(Painter& painter) const override;

private:
    struct Line {
        uint32_t first = 0;
        uint32_t count = 0;
    };
    /// What a wrap was made for; the lines are made again only when one of these changes.
    struct WrapKey {
        const char* text = nullptr;
        size_t size = 0;
        float width = -1.0f;
        float sizePx = -1.0f;
        const IRenderBackend* measure = nullptr;
        const StringTable* strings = nullptr;
        uint64_t stringsRevision = 0;
        Font font = Font::Body;
        bool wrap = false;
        bool operator==(const WrapKey&) const = default;
    };
    void Rewrap(const Painter& painter, std::string_view shown, float sizePx) const;

    std::string text_;
    std::string key_;
    // The wrap of the last draw, kept warm between frames.
    mutable std::vector<Line> lines_;
    mutable WrapKey wrapped_;
    mutable float widest_ = 0.0f;  // pixels: the widest line at the wrap's size
    mutable float drawnSize_ = 0.0f;
    mutable bool dirty_ = true;
};

}  // namespace engine::ui
