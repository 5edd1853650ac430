#pragma once

#include <string_view>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/math.h"
#include "engine/fx/shape.h"

namespace engine {

// Readers shared by the effect data files. Each reads the value found at `path`, records a fault
// naming that path when it is wrong, and leaves `out` untouched then.

/// "#rrggbb" or "#rrggbbaa".
bool ReadColor(JsonReader& r, const JsonValue& value, std::string_view path, Color& out);
/// [x, y].
bool ReadVec2(JsonReader& r, const JsonValue& value, std::string_view path, Vec2& out);

/// One shape, written with exactly one of these keys:
///   {"polygon": [[x, y], ...], "color": "#rrggbb"}           3 to 32 corners
///   {"line": [[x, y], ...], "width": w, "color": ...}         2 to 32 points
///   {"circle": [x, y], "radius": r, "filled": false, ...}     filled unless told
///   {"sprite": "Name", "size": [w, h], "at": [x, y], ...}
///   {"text": "HEAD SHOT", "size": px, "at": [x, y], "align": "left|center|right", ...}
/// The colour defaults to white, "at" to the origin.
bool ReadShape(JsonReader& r, const JsonValue& value, std::string_view path, Shape& out);
/// An array of shapes.
bool ReadShapes(JsonReader& r, const JsonValue& value, std::string_view path, std::vector<Shape>& out);

}  // namespace engine
