#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/sequencer.h"
#include "engine/audio/synth.h"

namespace slowshot {

/// How to make one sound of the catalogue: its tones (per variant: a sound with several
/// variants picks one at random each time), then an optional echo, then scaled to `peak`.
struct SoundDesign {
    std::string_view name;
    int variants = 1;
    float peak = 0.8f;
    std::function<std::vector<engine::synth::Tone>(int variant)> tones;
    float echoDelay = 0.0f;  ///< seconds; 0 for none
    float echoFeedback = 0.0f;
    float echoWet = 0.0f;
};

/// How to make one music loop.
struct MusicDesign {
    std::string_view name;
    float peak = 0.7f;
    std::function<engine::synth::Sequence()> sequence;
    float echoDelay = 0.0f;
    float echoFeedback = 0.0f;
    float echoWet = 0.0f;
};

/// Every sound of the game, one design per name.
const std::vector<SoundDesign>& SoundDesigns();
/// Every music track of the game.
const std::vector<MusicDesign>& MusicDesigns();

}  // namespace slowshot
