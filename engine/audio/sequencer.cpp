/*
 * Turns text patterns into notes and renders a sequence's tracks into one buffer of float samples.
 * ParsePattern walks the tokens and places notes by step; RenderLoop fits the instrument's tones
 * to each note and passes them to Render with the shared buffer. LoopFrames sets that buffer's
 * size and can be asked without rendering.
 */
#include "engine/audio/sequencer.h"

#include <cmath>
#include <optional>

namespace engine::synth {
namespace {

// "C4" = 60, "A4" = 69, "Bb2" = 46; nothing for anything else.
std::optional<int> NoteNumber(std::string_view token) {
    // Semitones above C. A and B have the largest offsets because the octave number changes at C.
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return std::nullopt;
    int semitone = kOffsets[token[0] - 'A'];
    size_t i = 1;
    if (token[i] == '#' || token[i] == 'b') {
        semitone += token[i] == '#' ? 1 : -1;
        ++i;
    }
    bool negative = false;
    if (i < token.size() && token[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one octave digit must remain, so "C10" fails. The length test comes first and keeps
    // "C#" from being read past its end.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '9') return std::nullopt;
    const int octave = (token[i] - '0') * (negative ? -1 : 1);
    // For "Bb2" this is 3 * 12 + 10 = 46; "Cb4" gives 59, the same as "B3".
    return (octave + 1) * 12 + semitone;
}

template <class F>
void ForEachToken(std::string_view text, F&& f) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '\t') ++j;
        // Trailing blanks leave j equal to i, so no empty token is passed on.
        if (j > i) f(text.substr(i, j - i));
        i = j;
    }
}

}  // namespace

float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

int PatternSteps(std::string_view pattern) {
    int steps = 0;
    ForEachToken(pattern, [&](std::string_view t) { steps += t != "|"; });
    return steps;
}

std::vector<Note> ParsePattern(std::string_view pattern, std::string* error) {
    std::vector<Note> notes;
    int step = 0;
    bool holding = false;  // the last note may still be lengthened
    ForEachToken(pattern, [&](std::string_view t) {
        if (t == "|") return;
        if (t == "-") {
            // With nothing to lengthen, the step passes in silence: "C4 - . -" is one note of
            // length 2 followed by two silent steps.
            if (holding) ++notes.back().length;
        } else if (t == ".") {
            holding = false;
        } else if (t == "x" || t == "o") {
            // 69 is 440 Hz, so on a pitched track without transpose a hit leaves the instrument's
            // frequencies unchanged.
            notes.push_back({step, 1, 69, t == "x" ? 1.0f : 0.5f});
            holding = true;
        } else if (auto midi = NoteNumber(t)) {
            notes.push_back({step, 1, *midi, 1.0f});
            holding = true;
        } else {
            // Keeps the first error only. The bad token still takes its step, so later notes stay
            // in place.
            if (error && error->empty())
                *error = "bad token '" + std::string(t) + "' at step " + std::to_string(step);
            holding = false;
        }
        ++step;
    });
    return notes;
}

size_t LoopFrames(const Sequence& sequence, int sampleRate) {
    return static_cast<size_t>(std::lround(sequence.length() * static_cast<float>(sampleRate)));
}

std::vector<float> RenderLoop(const Sequence& sequence, int sampleRate) {
    const float stepSeconds = sequence.stepSeconds();
    const size_t size = LoopFrames(sequence, sampleRate);
    std::vector<float> out(size, 0.0f);
    if (size == 0) return out;
    for (const Track& track : sequence.tracks) {
        uint32_t hit = 0;
        for (const Note& note : track.notes) {
            ++hit;
            // Instrument frequencies count as sounding at 440 Hz: note 81 is 880 Hz and doubles
            // them.
            const float ratio =
                track.pitched ? MidiToHz(static_cast<float>(note.midi + track.transpose)) / 440.0f : 1.0f;
            for (const Tone& layer : track.instrument) {
                Tone t = layer;
                t.frequency *= ratio;
                t.frequencyEnd *= ratio;
                t.start = static_cast<float>(note.step) * stepSeconds + layer.start;
                // Unpitched hits keep the layer's own held time, whatever the note's length.
                if (track.pitched) t.held = static_cast<float>(note.length) * stepSeconds;
                t.gain *= note.velocity * track.gain;
                t.seed = layer.seed * 2654435761u + hit;  // no two hits share their noise
                Render(t, out, sampleRate, /*wrap=*/true);
            }
        }
    }
    return out;
}

}  // namespace engine::synth
