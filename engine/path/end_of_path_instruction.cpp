#include "engine/path/end_of_path_instruction.h"

#include <cmath>

namespace engine {

float ApplyEndOfPathInstruction(float t, EndOfPathInstruction instruction) {
    if (!std::isfinite(t)) {
        // Bad input must not reach a binary search as NaN.
        return instruction == EndOfPathInstruction::Stop && t > 0.0f ? 1.0f : 0.0f;
    }
    switch (instruction) {
        case EndOfPathInstruction::Loop: {
            if (t < 0.0f) t += std::ceil(-t);
            float r = std::fmod(t, 1.0f);
            // A tiny negative t can round up to exactly 1 above.
            return r >= 1.0f ? 0.0f : r;
        }
        case EndOfPathInstruction::Reverse: {
            float r = t - std::floor(t * 0.5f) * 2.0f;  // t repeated over [0, 2)
            r = r < 0.0f ? 0.0f : (r > 2.0f ? 2.0f : r);
            return 1.0f - std::fabs(r - 1.0f);
        }
        case EndOfPathInstruction::Stop:
            return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
    return 0.0f;
}

}  // namespace engine
