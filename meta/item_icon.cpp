/*
 * Turns an icon's JSON into shapes, each a coloured polygon, line or circle placed in a [-1, 1]
 * box. ItemIcon::Read walks the shape list, ReadShape picks the kind by the key present, and the
 * point, colour and size helpers fill the fields. Faults go to the ConfigReader while the boolean
 * results are combined on the way up. Reading carries on past a bad shape or point, so a false
 * result can leave the icon partly filled.
 */
#include "meta/item_icon.h"

#include <cmath>
#include <string>

namespace slowshot {
namespace {

bool ReadPoint(ConfigReader& r, const engine::JsonValue& value, const std::string& path, engine::Vec2& out) {
    if (!value.IsArray() || value.size() != 2 || !value[0].IsNumber() || !value[1].IsNumber())
        return r.Fail(path, "should be a point [x, y], not " + std::string(value.KindName()));
    const float x = static_cast<float>(value[0].AsDouble());
    const float y = static_cast<float>(value[1].AsDouble());
    // Checked after narrowing to float; both edges count as inside, NaN does not.
    if (!(std::fabs(x) <= 1.0f && std::fabs(y) <= 1.0f))
        return r.Fail(path, "lies outside the icon box [-1, 1]");
    out = {x, y};
    return true;
}

bool ReadPoints(ConfigReader& r, const engine::JsonValue& value, const std::string& path, std::size_t least,
                std::vector<engine::Vec2>& out) {
    const auto* list = r.AsArray(value, path);
    if (!list) return false;
    if (list->size() < least) return r.Fail(path, "needs at least " + std::to_string(least) + " points");
    // `&=` does not short-circuit, so the points after a bad one are still read and can raise
    // their own faults.
    bool ok = true;
    out.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
        ok &= ReadPoint(r, (*list)[i], ConfigReader::At(path, i), out[i]);
    return ok;
}

bool ReadColor(ConfigReader& r, const engine::JsonValue& shape, const std::string& path, engine::Color& out) {
    std::string text;
    if (!r.ReadString(shape, path, "color", text)) return false;
    if (!ParseHexColor(text, out))
        return r.Fail(ConfigReader::Join(path, "color"), "is not '#rrggbb' or '#rrggbbaa'");
    return true;
}

// The limit of 2 is the full side of the [-1, 1] box. An out-of-range value has already been
// written to `out` when this returns false.
bool ReadPositive(ConfigReader& r, const engine::JsonValue& shape, const std::string& path,
                  std::string_view key, float& out) {
    if (!r.ReadFloat(shape, path, key, out)) return false;
    if (!(out > 0.0f && out <= 2.0f)) return r.Fail(ConfigReader::Join(path, key), "must lie in (0, 2]");
    return true;
}

bool ReadShape(ConfigReader& r, const engine::JsonValue& value, const std::string& path, IconShape& s) {
    const auto* shape = r.AsObject(value, path);
    if (!shape) return false;
    bool ok = ReadColor(r, *shape, path, s.color);
    // The first key present decides, in the order polygon, line, circle: a shape with both
    // 'polygon' and 'circle' is read as a polygon and its circle is not looked at.
    if (const auto* poly = ConfigReader::Optional(*shape, "polygon")) {
        s.kind = IconShape::Kind::Polygon;
        ok &= ReadPoints(r, *poly, ConfigReader::Join(path, "polygon"), 3, s.points);
    } else if (const auto* line = ConfigReader::Optional(*shape, "line")) {
        s.kind = IconShape::Kind::Line;
        ok &= ReadPoints(r, *line, ConfigReader::Join(path, "line"), 2, s.points);
        ok &= ReadPositive(r, *shape, path, "width", s.width);
    } else if (const auto* circle = ConfigReader::Optional(*shape, "circle")) {
        s.kind = IconShape::Kind::Circle;
        ok &= ReadPoint(r, *circle, ConfigReader::Join(path, "circle"), s.center);
        ok &= ReadPositive(r, *shape, path, "radius", s.radius);
        // A 'ring' key makes the circle unfilled; its value goes into `width`, the field that also
        // holds a line's width.
        if (ConfigReader::Optional(*shape, "ring")) {
            s.filled = false;
            ok &= ReadPositive(r, *shape, path, "ring", s.width);
        }
    } else {
        return r.Fail(path, "is no shape: it needs one of 'polygon', 'line' or 'circle'");
    }
    return ok;
}

}  // namespace

// Leaves `out` as it was when the text is no colour.
bool ParseHexColor(std::string_view text, engine::Color& out) {
    const auto color = engine::JsonReader::ToHexColor(text);
    if (!color) return false;
    out = *color;
    return true;
}

bool ItemIcon::Read(ConfigReader& r, const engine::JsonValue& value, std::string_view path, ItemIcon& out) {
    const auto* icon = r.AsObject(value, path);
    if (!icon) return false;
    const auto* shapes = r.ReadArray(*icon, path, "shapes");
    if (!shapes) return false;
    const std::string shapesPath = ConfigReader::Join(path, "shapes");
    if (shapes->empty()) return r.Fail(shapesPath, "is empty; an icon needs at least one shape");
    bool ok = true;
    out.shapes.resize(shapes->size());
    for (std::size_t i = 0; i < shapes->size(); ++i)
        ok &= ReadShape(r, (*shapes)[i], ConfigReader::At(shapesPath, i), out.shapes[i]);
    return ok;
}

}  // namespace slowshot
