#pragma once

#include "engine/core/json_reader.h"

namespace engine {

/// The engine's JSON reader by the name its data readers (skeletons, ragdolls, effects) use; they
/// read in its default wording.
using JsonFieldReader = JsonReader;

}  // namespace engine
