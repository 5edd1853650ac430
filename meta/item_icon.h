#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_list.h"
#include "meta/config_reader.h"

namespace slowshot {

/// One shape of an item icon, in icon units: the icon fills the box [-1, 1] x [-1, 1], y up.
struct IconShape {
    enum class Kind { Polygon, Line, Circle };
    Kind kind = Kind::Polygon;
    engine::Color color;
    std::vector<engine::Vec2> points;  ///< polygon corners or line points
    engine::Vec2 center;               ///< circle centre
    float radius = 0.0f;               ///< circle radius
    float width = 0.0f;                ///< line width, or ring width of an unfilled circle
    bool filled = true;                ///< circles only: false draws a ring

    bool operator==(const IconShape&) const = default;
};

/// The picture of an item, as the configuration gives it: coloured shapes, back to front (ui/
/// item_icon_view.h draws it).
struct ItemIcon {
    std::vector<IconShape> shapes;

    bool operator==(const ItemIcon&) const = default;

    /// Reads an icon: {"shapes": [{"polygon": [[x, y], ...], "color": "#rrggbb"}, {"line": [...],
    /// "width": w, "color": ...}, {"circle": [x, y], "radius": r, "color": ..., "ring": w}]}.
    /// Coordinates must lie in [-1, 1]; colours are "#rrggbb" or "#rrggbbaa".
    static bool Read(ConfigReader& r, const engine::JsonValue& value, std::string_view path, ItemIcon& out);
};

/// "#rrggbb" or "#rrggbbaa" as a colour; false for anything else.
bool ParseHexColor(std::string_view text, engine::Color& out);

}  // namespace slowshot
