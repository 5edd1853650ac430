#pragma once

#include <cstdint>

namespace engine {

/// What a path query does with a normalized time outside [0, 1]. Stored as 32-bit values.
enum class EndOfPathInstruction : int32_t { Loop = 0, Reverse = 1, Stop = 2 };

/// Maps a normalized time onto [0, 1]: Loop raises a negative t by the smallest whole number that
/// makes it non-negative, then takes it modulo 1 (so 1 reads as 0); Reverse ping-pongs between 0
/// and 1; Stop clamps. A non-finite t reads as 0, except +infinity under Stop, which reads as 1.
float ApplyEndOfPathInstruction(float t, EndOfPathInstruction instruction);

}  // namespace engine
