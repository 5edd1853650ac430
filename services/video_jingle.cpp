#include "services/video_jingle.h"

#include <vector>

#include "engine/audio/synth.h"

namespace slowshot {

std::shared_ptr<const engine::AudioClip> MakeVideoJingle() {
    namespace synth = engine::synth;
    // C major up to the octave, the last note held: a "you got it" shape.
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    std::vector<synth::Tone> tones;
    float start = 0.0f;
    for (size_t i = 0; i < std::size(notes); ++i) {
        const bool last = i + 1 == std::size(notes);
        synth::Tone lead;
        lead.wave = synth::Wave::Square;
        lead.duty = 0.25f;
        lead.frequency = notes[i];
        lead.start = start;
        lead.held = last ? 0.45f : 0.11f;
        lead.envelope = {0.005f, 0.12f, 0.5f, last ? 0.3f : 0.06f};
        lead.lowPass = 5000.0f;
        lead.gain = 0.5f;
        tones.push_back(lead);
        synth::Tone body = lead;  // an octave below, softer, for warmth
        body.wave = synth::Wave::Triangle;
        body.frequency = notes[i] * 0.5f;
        body.gain = 0.4f;
        tones.push_back(body);
        start += 0.12f;
    }
    // Made when a device first plays it.
    const size_t frames = synth::RenderedFrames(tones);
    return std::make_shared<const engine::AudioClip>("video_jingle", synth::kSampleRate, frames, [tones] {
        std::vector<float> samples = synth::RenderTones(tones);
        synth::Normalize(samples, 0.8f);
        return engine::ToPcm16(samples);
    });
}

}  // namespace slowshot
