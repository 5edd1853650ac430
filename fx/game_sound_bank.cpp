/*
 * Turns the sound and music designs into named clips whose samples are rendered later, by a
 * closure, and lists those clips by name in a catalogue. DescribeGameSounds fills a bank, and
 * GameAudioCatalogue looks the clips up in it again, so both must walk the same designs and form
 * the same names.
 */
#include "fx/game_sound_bank.h"

#include <string>

#include "engine/audio/sequencer.h"
#include "engine/audio/synth.h"
#include "fx/sound_designs.h"

namespace slowshot {
namespace {

namespace synth = engine::synth;

// The one place where variant names are formed, for the bank and the catalogue alike. Variants
// count from 0 in code and from 1 in names: variant 0 of 3 ends in "#1", while a sole variant has
// no suffix.
std::string ClipName(std::string_view name, int variant, int variants) {
    if (variants <= 1) return std::string(name);
    return std::string(name) + "#" + std::to_string(variant + 1);
}

// Made from its design when a device first needs it: the length comes from the design alone.
engine::AudioClip SoundClip(const SoundDesign& d, int variant) {
    size_t frames = synth::RenderedFrames(d.tones(variant));
    if (d.echoDelay > 0.0f) frames += synth::EchoTail(frames, d.echoDelay, d.echoFeedback, d.echoWet);
    // `d` is held by reference, so the design must outlive the clip.
    return {ClipName(d.name, variant, d.variants), synth::kSampleRate, frames, [&d, variant] {
                std::vector<float> samples = synth::RenderTones(d.tones(variant));
                if (d.echoDelay > 0.0f) synth::Echo(samples, d.echoDelay, d.echoFeedback, d.echoWet);
                synth::Normalize(samples, d.peak);
                return engine::ToPcm16(samples);
            }};
}

engine::AudioClip MusicClip(const MusicDesign& d) {
    // No echo tail is added to the length here, unlike in SoundClip: the echo wraps round into the
    // loop's start.
    return {std::string(d.name), synth::kSampleRate, synth::LoopFrames(d.sequence()), [&d] {
                std::vector<float> samples = synth::RenderLoop(d.sequence());
                if (d.echoDelay > 0.0f)
                    synth::Echo(samples, d.echoDelay, d.echoFeedback, d.echoWet, synth::kSampleRate,
                                /*wrap=*/true);
                // Comes after the echo, so that the peak is set on the final mix.
                synth::Normalize(samples, d.peak);
                return engine::ToPcm16(samples);
            }};
}

}  // namespace

engine::SoundBank DescribeGameSounds() {
    engine::SoundBank bank;
    for (const MusicDesign& d : MusicDesigns()) bank.Add(MusicClip(d));
    for (const SoundDesign& d : SoundDesigns())
        for (int v = 0; v < d.variants; ++v) bank.Add(SoundClip(d, v));
    return bank;
}

const engine::SoundBank& GameSoundBank() {
    static const engine::SoundBank bank = DescribeGameSounds();
    return bank;
}

AudioCatalogue GameAudioCatalogue() { return GameAudioCatalogue(GameSoundBank()); }

AudioCatalogue GameAudioCatalogue(const engine::SoundBank& bank) {
    // The music first, the menu's track at its head: a device makes clips in the order they are
    // loaded, which is this one.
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
