#pragma once

#include <string_view>

#include "engine/core/json_reader.h"
#include "engine/fx/particle_emitter_def.h"

namespace engine {

/// Reads an emitter's settings from the object at `path`. Every key is optional and keeps its
/// default when absent:
///   {"capacity": 40, "duration": 0.2, "looping": false, "playOnAwake": false, "unscaled": false,
///    "rate": 0, "bursts": [{"time": 0, "count": 20}],
///    "lifetime": [0.3, 0.6], "speed": [2, 5], "size": 0.1,   (a number, or a range [min, max])
///    "spread": 60, "radius": 0.1, "gravity": [0, -9.8], "color": "#b01010",
///    "sizeOverLife": [[0, 1], [1, 0.2]], "colorOverLife": [[0, "#ffffffff"], [1, "#ffffff00"]],
///    "look": "circle|square|sprite", "sprite": "Name", "order": 40}
/// Faults name the field ("...emitter.lifetime: should be above 0"); `out` is untouched then.
bool ReadParticleEmitterDef(JsonReader& r, const JsonValue& value, std::string_view path,
                            ParticleEmitterDef& out);

}  // namespace engine
