#include "engine/fx/shape_json.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

using Json = nlohmann::json;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadPoints(JsonFieldReader& r, const Json& value, std::string_view path, size_t minimum,
                std::vector<Vec2>& out) {
    const Json* array = r.AsArray(value, path);
    if (!array) return false;
    if (array->size() < minimum || array->size() > Shape::kMaxPoints)
        return r.Fail(path, "should hold " + std::to_string(minimum) + " to " +
                                std::to_string(Shape::kMaxPoints) + " points, not " +
                                std::to_string(array->size()));
    std::vector<Vec2> points(array->size());
    bool ok = true;
    for (size_t i = 0; i < array->size(); ++i)
        ok &= ReadVec2(r, (*array)[i], JsonFieldReader::At(path, i), points[i]);
    if (ok) out = std::move(points);
    return ok;
}

bool ReadPositive(JsonFieldReader& r, const Json& object, std::string_view path, std::string_view key,
                  float& out) {
    const Json* v = r.Field(object, path, key);
    float value = 0.0f;
    if (!v || !r.AsFloat(*v, JsonFieldReader::Join(path, key), value)) return false;
    if (!(value > 0.0f)) return r.Fail(JsonFieldReader::Join(path, key), "should be above 0");
    out = value;
    return true;
}

}  // namespace

bool ReadColor(JsonFieldReader& r, const Json& value, std::string_view path, Color& out) {
    std::string text;
    if (!r.AsString(value, path, text)) return false;
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 1; shaped && i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return r.Fail(path, "should be a colour \"#rrggbb\" or \"#rrggbbaa\", not '" + text + "'");
        channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (!shaped) return r.Fail(path, "should be a colour \"#rrggbb\" or \"#rrggbbaa\", not '" + text + "'");
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ReadVec2(JsonFieldReader& r, const Json& value, std::string_view path, Vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return r.Fail(path, "should be a pair of numbers [x, y]");
    const Vec2 v{value[0].get<float>(), value[1].get<float>()};
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return r.Fail(path, "should be finite");
    out = v;
    return true;
}

bool ReadBool(JsonFieldReader& r, const Json& value, std::string_view path, bool& out) {
    if (!value.is_boolean()) return r.Fail(path, "should be true or false");
    out = value.get<bool>();
    return true;
}

bool ReadShape(JsonFieldReader& r, const Json& value, std::string_view path, Shape& out) {
    const Json* object = r.AsObject(value, path);
    if (!object) return false;
    static constexpr std::string_view kKinds[] = {"polygon", "line", "circle", "sprite", "text"};
    int found = -1, count = 0;
    for (int k = 0; k < 5; ++k)
        if (object->contains(kKinds[k])) {
            found = k;
            ++count;
        }
    if (count != 1) return r.Fail(path, "should have exactly one of polygon, line, circle, sprite, text");

    Shape s;
    s.kind = static_cast<Shape::Kind>(found);
    const std::string at = JsonFieldReader::Join(path, kKinds[found]);
    const Json& main = (*object)[std::string(kKinds[found])];
    bool ok = true;
    if (const Json* c = JsonFieldReader::Optional(*object, "color"))
        ok &= ReadColor(r, *c, JsonFieldReader::Join(path, "color"), s.color);
    if (const Json* a = JsonFieldReader::Optional(*object, "at"))
        ok &= ReadVec2(r, *a, JsonFieldReader::Join(path, "at"), s.center);
    switch (s.kind) {
        case Shape::Kind::Polygon:
            ok &= ReadPoints(r, main, at, 3, s.points);
            break;
        case Shape::Kind::Line:
            ok &= ReadPoints(r, main, at, 2, s.points);
            ok &= ReadPositive(r, *object, path, "width", s.width);
            break;
        case Shape::Kind::Circle:
            ok &= ReadVec2(r, main, at, s.center);
            ok &= ReadPositive(r, *object, path, "radius", s.radius);
            if (const Json* f = JsonFieldReader::Optional(*object, "filled"))
                ok &= ReadBool(r, *f, JsonFieldReader::Join(path, "filled"), s.filled);
            break;
        case Shape::Kind::Sprite: {
            ok &= r.AsString(main, at, s.name);
            if (const Json* size = r.Field(*object, path, "size")) {
                const std::string sizePath = JsonFieldReader::Join(path, "size");
                if (ReadVec2(r, *size, sizePath, s.size) && (s.size.x == 0.0f || s.size.y == 0.0f))
                    ok &= r.Fail(sizePath, "should not be zero");
            } else {
                ok = false;
            }
            break;
        }
        case Shape::Kind::Text: {
            ok &= r.AsString(main, at, s.name);
            if (object->contains("size")) ok &= ReadPositive(r, *object, path, "size", s.textSize);
            if (const Json* a = JsonFieldReader::Optional(*object, "align")) {
                std::string align;
                const std::string alignPath = JsonFieldReader::Join(path, "align");
                if (r.AsString(*a, alignPath, align)) {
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

bool ReadShapes(JsonFieldReader& r, const Json& value, std::string_view path, std::vector<Shape>& out) {
    const Json* array = r.AsArray(value, path);
    if (!array) return false;
    std::vector<Shape> shapes(array->size());
    bool ok = true;
    for (size_t i = 0; i < array->size(); ++i)
        ok &= ReadShape(r, (*array)[i], JsonFieldReader::At(path, i), shapes[i]);
    if (ok) out = std::move(shapes);
    return ok;
}

}  // namespace engine
