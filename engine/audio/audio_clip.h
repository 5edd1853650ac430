#pragma once

#include <string>
#include <vector>

namespace engine {

/// A named piece of sound in memory: mono samples in [-1, 1] at `sampleRate` frames per second.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    /// Seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace engine
