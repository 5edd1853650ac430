/*
 * Parses JSON values into shapes, colours and vectors, reporting faults through the JsonReader
 * with the path of the bad value. ReadShapes runs ReadShape on each array element; ReadShape picks
 * the kind from the key present, then calls the smaller readers for that kind's fields. Results
 * are built in locals and moved to `out` at the end if `ok` still holds. Because `ok &=` does not
 * short-circuit, reading goes on after a fault and one pass can report several.
 */
#include "engine/fx/shape_json.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

using Json = JsonValue;

// `minimum` is the fewest points the kind can be drawn with. The upper limit matches the fixed
// buffer in DrawShapes, and the count is checked before anything is allocated.
bool ReadPoints(JsonReader& r, const Json& value, std::string_view path, size_t minimum,
                std::vector<Vec2>& out) {
    const Json* array = r.AsArray(value, path);
    if (!array) return false;
    if (array->size() < minimum || array->size() > Shape::kMaxPoints)
        return r.Fail(path, "should hold " + std::to_string(minimum) + " to " +
                                std::to_string(Shape::kMaxPoints) + " points, not " +
                                std::to_string(array->size()));
    std::vector<Vec2> points(array->size());
    bool ok = true;
    // Each point is read even after a bad one, so each bad point gets its own message with its
    // index in the path.
    for (size_t i = 0; i < array->size(); ++i)
        ok &= ReadVec2(r, (*array)[i], JsonReader::At(path, i), points[i]);
    if (ok) out = std::move(points);
    return ok;
}

bool ReadPositive(JsonReader& r, const Json& object, std::string_view path, std::string_view key,
                  float& out) {
    const Json* v = r.Field(object, path, key);
    float value = 0.0f;
    if (!v || !r.AsFloat(*v, JsonReader::Join(path, key), value)) return false;
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(value > 0.0f)) return r.Fail(JsonReader::Join(path, key), "should be above 0");
    out = value;
    return true;
}

}  // namespace

// Two checks with separate messages: the value must be a string, and the string must parse as a
// hex colour.
bool ReadColor(JsonReader& r, const Json& value, std::string_view path, Color& out) {
    std::string text;
    if (!r.AsString(value, path, text)) return false;
    const auto color = JsonReader::ToHexColor(text);
    if (!color) return r.Fail(path, "should be a colour \"#rrggbb\" or \"#rrggbbaa\", not '" + text + "'");
    out = *color;
    return true;
}

bool ReadVec2(JsonReader& r, const Json& value, std::string_view path, Vec2& out) {
    // The layout is checked before the conversion, so a ToPoint failure after this can be reported
    // as a number that is not finite.
    if (!value.IsArray() || value.size() != 2 || !value[0].IsNumber() || !value[1].IsNumber())
        return r.Fail(path, "should be a pair of numbers [x, y]");
    const auto v = JsonReader::ToPoint(value);
    if (!v) return r.Fail(path, "should be finite");
    out = v->xy();
    return true;
}

bool ReadShape(JsonReader& r, const Json& value, std::string_view path, Shape& out) {
    const Json* object = r.AsObject(value, path);
    if (!object) return false;
    // The order must match Shape::Kind, because the index found here is cast straight to the enum:
    // "circle" is at index 2 and becomes Kind::Circle. A new kind has to be added in both places
    // and in the loop bound.
    static constexpr std::string_view kKinds[] = {"polygon", "line", "circle", "sprite", "text"};
    int found = -1, count = 0;
    for (int k = 0; k < 5; ++k)
        if (object->Contains(kKinds[k])) {
            found = k;
            ++count;
        }
    // `count` tells no kind (0) from an ambiguous object: one holding both "circle" and "text"
    // counts 2 and is refused, rather than the later key winning.
    if (count != 1) return r.Fail(path, "should have exactly one of polygon, line, circle, sprite, text");

    Shape s;
    s.kind = static_cast<Shape::Kind>(found);
    const std::string at = JsonReader::Join(path, kKinds[found]);
    const Json& main = (*object)[std::string(kKinds[found])];
    bool ok = true;
    if (const Json* c = JsonReader::Optional(*object, "color"))
        ok &= ReadColor(r, *c, JsonReader::Join(path, "color"), s.color);
    // "at" is accepted for each kind. A circle then overwrites it with its own centre below, and
    // DrawShapes does not use it for polygons and lines.
    if (const Json* a = JsonReader::Optional(*object, "at"))
        ok &= ReadVec2(r, *a, JsonReader::Join(path, "at"), s.center);
    switch (s.kind) {
        case Shape::Kind::Polygon:
            // Three corners are the least that enclose an area; a line below needs only two
            // points.
            ok &= ReadPoints(r, main, at, 3, s.points);
            break;
        case Shape::Kind::Line:
            ok &= ReadPoints(r, main, at, 2, s.points);
            ok &= ReadPositive(r, *object, path, "width", s.width);
            break;
        case Shape::Kind::Circle:
            ok &= ReadVec2(r, main, at, s.center);
            ok &= ReadPositive(r, *object, path, "radius", s.radius);
            if (const Json* f = JsonReader::Optional(*object, "filled"))
                ok &= r.AsBool(*f, JsonReader::Join(path, "filled"), s.filled);
            break;
        case Shape::Kind::Sprite: {
            ok &= r.AsString(main, at, s.name);
            if (const Json* size = r.Field(*object, path, "size")) {
                const std::string sizePath = JsonReader::Join(path, "size");
                if (ReadVec2(r, *size, sizePath, s.size) && (s.size.x == 0.0f || s.size.y == 0.0f))
                    ok &= r.Fail(sizePath, "should not be zero");
            } else {
                ok = false;
            }
            break;
        }
        case Shape::Kind::Text: {
            ok &= r.AsString(main, at, s.name);
            // For text, "size" is a single height in pixels, not the pair a sprite takes. When it
            // is missing, the default textSize stays.
            if (object->Contains("size")) ok &= ReadPositive(r, *object, path, "size", s.textSize);
            if (const Json* a = JsonReader::Optional(*object, "align")) {
                std::string align;
                const std::string alignPath = JsonReader::Join(path, "align");
                if (r.AsString(*a, alignPath, align)) {
                    // The match is exact and case-sensitive. Without an "align" key the text stays
                    // centred.
                    if (align == "left")
                        s.align = TextAlign::Left;
                    else if (align == "center")
                        s.align = TextAlign::Center;
                    else if (align == "right")
                        s.align = TextAlign::Right;
                    else
                        ok &= r.Fail(alignPath, "should be left, center or right, not '" + align + "'");
                } else {
                    ok = false;
                }
            }
            break;
        }
    }
    if (ok) out = std::move(s);
    return ok;
}

bool ReadShapes(JsonReader& r, const Json& value, std::string_view path, std::vector<Shape>& out) {
    const Json* array = r.AsArray(value, path);
    if (!array) return false;
    // Each element parses into its own slot, so the order of the array, which is also the drawing
    // order, is kept. One refused shape rejects the whole list, and an empty array gives an empty
    // list.
    std::vector<Shape> shapes(array->size());
    bool ok = true;
    for (size_t i = 0; i < array->size(); ++i)
        ok &= ReadShape(r, (*array)[i], JsonReader::At(path, i), shapes[i]);
    if (ok) out = std::move(shapes);
    return ok;
}

}  // namespace engine
