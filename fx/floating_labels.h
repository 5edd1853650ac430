#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class ClipAnimation;
class GameObject;
}  // namespace engine

namespace slowshot {

class FxAnimation;
class FxText;

/// A floating label's box: its centre and half its size, world units.
struct LabelBox {
    engine::Vec2 center;
    engine::Vec2 half;
};

/// Where a label wanted at `wanted` goes so that it overlaps none of `shown`: where it was wanted
/// when that is clear, else straight above the labels it would overlap, `gap` (world units) clear
/// of the highest of them. Boxes that only touch do not overlap.
engine::Vec2 StackLabel(std::span<const LabelBox> shown, LabelBox wanted, float gap);

/// Half the size of a line of `text` drawn `sizePx` high, pixels: an estimate from the letter count
/// (the game's labels are short capitals), so a label's box never needs the font.
engine::Vec2 TextHalfSizePx(std::string_view text, float sizePx);

/// Half the box a floating text or a text badge covers at the largest scale its "Show" clip
/// reaches, pixels; nothing for a badge that shows no text.
std::optional<engine::Vec2> LabelHalfSizePx(FxText& label);
std::optional<engine::Vec2> LabelHalfSizePx(FxAnimation& label);

/// The floating labels showing in a scene (head-shot badges, "NO AMMO", "CHECKPOINT"), so that a
/// new one never lands on one showing: two at one spot read as two labels, one above the other.
/// A label counts as showing while its object is active; where it stands is where its clip has
/// moved it by now.
class FloatingLabels {
public:
    /// Clearance between stacked labels, world units.
    static constexpr float kGap = 0.08f;

    /// Where `label`, half `halfPx` pixels in size, goes when wanted at `pos`: stacked clear of
    /// the other labels showing. `label` counts as showing from now on.
    engine::Vec3 Place(engine::GameObject& label, engine::Vec3 pos, engine::Vec2 halfPx);
    /// Labels still showing.
    size_t showing();

    /// World units per pixel through the main camera (the default view's without one).
    static float WorldPerPixel();

private:
    struct Entry {
        engine::Handle<engine::GameObject> label;
        engine::Vec2 half;  ///< world units
    };
    void Prune();

    std::vector<Entry> shown_;
    std::vector<LabelBox> boxes_;  // reused by Place
};

}  // namespace slowshot
