#include "fx/game_sound_bank.h"

#include <chrono>
#include <string>

#include "engine/audio/sequencer.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "fx/sound_designs.h"

namespace slowshot {
namespace {

namespace synth = engine::synth;

std::string ClipName(std::string_view name, int variant, int variants) {
    if (variants <= 1) return std::string(name);
    return std::string(name) + "#" + std::to_string(variant + 1);
}

engine::SoundBank Render() {
    const auto started = std::chrono::steady_clock::now();
    engine::SoundBank bank;
    for (const SoundDesign& d : SoundDesigns()) {
        for (int v = 0; v < d.variants; ++v) {
            engine::AudioClip clip{ClipName(d.name, v, d.variants), synth::kSampleRate,
                                   synth::RenderTones(d.tones(v))};
            if (d.echoDelay > 0.0f) synth::Echo(clip.samples, d.echoDelay, d.echoFeedback, d.echoWet);
            synth::Normalize(clip.samples, d.peak);
            bank.Add(std::move(clip));
        }
    }
    for (const MusicDesign& d : MusicDesigns()) {
        engine::AudioClip clip{std::string(d.name), synth::kSampleRate, synth::RenderLoop(d.sequence())};
        if (d.echoDelay > 0.0f)
            synth::Echo(clip.samples, d.echoDelay, d.echoFeedback, d.echoWet, synth::kSampleRate,
                        /*wrap=*/true);
        synth::Normalize(clip.samples, d.peak);
        bank.Add(std::move(clip));
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::Log::Info("audio: " + std::to_string(bank.size()) + " clips (" +
                      std::to_string(static_cast<int>(bank.totalLength())) + " s) made in " +
                      std::to_string(ms.count()) + " ms");
    return bank;
}

}  // namespace

const engine::SoundBank& GameSoundBank() {
    static const engine::SoundBank bank = Render();
    return bank;
}

AudioCatalogue GameAudioCatalogue() {
    const engine::SoundBank& bank = GameSoundBank();
    AudioCatalogue catalogue;
    for (const MusicDesign& d : MusicDesigns())
        catalogue.musics.push_back({std::string(d.name), {bank.Get(d.name)}, true});
    for (const SoundDesign& d : SoundDesigns()) {
        Sound sound{std::string(d.name), {}};
        for (int v = 0; v < d.variants; ++v) sound.clips.push_back(bank.Get(ClipName(d.name, v, d.variants)));
        catalogue.sounds.push_back(std::move(sound));
    }
    return catalogue;
}

}  // namespace slowshot
