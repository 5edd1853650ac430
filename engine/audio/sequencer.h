#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

// Step sequencing for music loops: patterns of notes played by instruments made of tones.

namespace engine::synth {

/// One note of a pattern, in steps.
struct Note {
    int step = 0;
    int length = 1;
    int midi = 69;  ///< A4; unpitched tracks ignore it
    float velocity = 1.0f;
};

/// Parses a pattern of space-separated tokens, one step each: a note name with its octave ("C4",
/// "F#3", "Bb2") starts a note, "x" a hit and "o" a soft hit (for drums), "-" holds the previous
/// note one step longer, "." is a rest; "|" marks a bar and takes no step. On a bad token, `error`
/// names it and its step, and the token counts as a rest.
std::vector<Note> ParsePattern(std::string_view pattern, std::string* error = nullptr);
/// Steps in a pattern ("|" not counted).
int PatternSteps(std::string_view pattern);

/// Hz of a MIDI note number (69 is A4, 440 Hz).
float MidiToHz(float midi);

/// An instrument and what it plays. The instrument's tones are tuned for A4: a layer at 440 Hz
/// plays the note's pitch, one at 880 Hz an octave above. Pitched layers are held for the note's
/// length; unpitched ones (drums) keep their own pitch and hold.
struct Track {
    std::vector<Tone> instrument;
    std::vector<Note> notes;
    bool pitched = true;
    int transpose = 0;  ///< semitones
    float gain = 1.0f;
};

/// A loop of `steps` steps at `bpm` beats per minute.
struct Sequence {
    float bpm = 120.0f;
    int stepsPerBeat = 4;
    int steps = 64;
    std::vector<Track> tracks;

    float stepSeconds() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
    /// Seconds.
    float length() const { return static_cast<float>(steps) * stepSeconds(); }
};

/// Renders exactly one loop. Whatever still sounds at the end (a long note, a release) is folded
/// onto the start, so the loop repeats without a seam.
std::vector<float> RenderLoop(const Sequence& sequence, int sampleRate = kSampleRate);
/// The size RenderLoop gives, without rendering.
size_t LoopFrames(const Sequence& sequence, int sampleRate = kSampleRate);

}  // namespace engine::synth
