/*
 * Follows a tune from its text pattern to rendered samples. The parser turns tokens into notes
 * with a step, a length and a pitch, and RenderLoop plays those notes with a track's instrument
 * into a buffer exactly as long as the loop. Pitch is checked by counting zero crossings and
 * silence by the peak of a stretch, so no stored audio is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/sequencer.h"

namespace {

namespace synth = engine::synth;

TEST(SequencerTest, ParsesNotesHoldsRestsAndHits) {
    struct Expected {
        int step, length, midi;
        float velocity;
    };
    struct Case {
        const char* name;
        const char* pattern;
        std::vector<Expected> notes;
        int steps;
    };
    // An octave is 12 numbers and C-1 is 0, so C4 is 12 * 5 = 60, F#3 is 12 * 4 + 6 = 54 and Bb2
    // is 12 * 3 + 10 = 46. Hits carry no pitch of their own and get 69; 'o' differs from 'x' by
    // its velocity of 0.5.
    const Case cases[] = {
        {"notes held and rested", "C4 - . E4", {{0, 2, 60, 1}, {3, 1, 64, 1}}, 4},
        {"sharps, flats, low octaves",
         "F#3 Bb2 C-1 A4",
         {{0, 1, 54, 1}, {1, 1, 46, 1}, {2, 1, 0, 1}, {3, 1, 69, 1}},
         4},
        {"hits and soft hits", "x . o -", {{0, 1, 69, 1}, {2, 2, 69, 0.5f}}, 4},
        {"bars take no step", "C4 | - D4 |", {{0, 2, 60, 1}, {2, 1, 62, 1}}, 3},
        {"a hold after a rest holds nothing", ". - C5", {{2, 1, 72, 1}}, 3},
        {"empty", "  ", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto notes = synth::ParsePattern(c.pattern, &error);
        EXPECT_EQ(error, "");
        ASSERT_EQ(notes.size(), c.notes.size());
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(notes[i].step, c.notes[i].step);
            EXPECT_EQ(notes[i].length, c.notes[i].length);
            EXPECT_EQ(notes[i].midi, c.notes[i].midi);
            EXPECT_FLOAT_EQ(notes[i].velocity, c.notes[i].velocity);
        }
        EXPECT_EQ(synth::PatternSteps(c.pattern), c.steps);
    }
}

// A bad token still takes up its step, so what follows stays in time: in "C4 H4 - E4" the '-' at
// step 2 has no note to hold, and E4 stays at step 3.
TEST(SequencerTest, BadTokenIsNamedWithItsStepAndRests) {
    for (const char* bad : {"H4", "C", "C44", "Cb", "y"}) {
        SCOPED_TRACE(bad);
        std::string error;
        const auto notes = synth::ParsePattern(std::string("C4 ") + bad + " - E4", &error);
        EXPECT_NE(error.find(std::string("'") + bad + "' at step 1"), std::string::npos) << error;
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0].length, 1);  // the bad token did not extend the note before it
        EXPECT_EQ(notes[1].step, 3);
    }
}

// Twelve numbers up doubles the frequency: 69 is 440 Hz and 81 is 880 Hz.
TEST(SequencerTest, MidiNumbersToHz) {
    EXPECT_FLOAT_EQ(synth::MidiToHz(69), 440.0f);
    EXPECT_FLOAT_EQ(synth::MidiToHz(81), 880.0f);
    EXPECT_NEAR(synth::MidiToHz(60), 261.63f, 0.01f);
}

synth::Tone Beep() {
    synth::Tone t;
    t.frequency = 440;
    t.envelope = {0.001f, 0.0f, 1.0f, 0.01f};
    return t;
}

// A clean tone goes upward through zero once a cycle, so the count over one second is its
// frequency in Hz.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

TEST(SequencerTest, LoopHasItsExactLengthAndPlaysNotesAtTheirPitch) {
    synth::Sequence s;
    s.bpm = 120;  // a step is 1/8 s
    s.steps = 16;
    // Eight steps of 1/8 s hold the note for one second, and sixteen make the loop 2 s, or 88200
    // samples.
    s.tracks.push_back({{Beep()}, synth::ParsePattern("A5 - - - - - - - . . . . . . . ."), true, 0, 1.0f});
    const auto loop = synth::RenderLoop(s, 44100);
    EXPECT_FLOAT_EQ(s.length(), 2.0f);
    ASSERT_EQ(loop.size(), 88200u);
    EXPECT_NEAR(Crossings(loop, 0, 44100), 880, 3);                     // A5 for the first second
    // Starts at 46000, not 44100, to leave room for the 10 ms release after the hold.
    EXPECT_LT(synth::Peak({loop.begin() + 46000, loop.end()}), 1e-6f);  // then silence

    s.tracks[0].transpose = -12;
    EXPECT_NEAR(Crossings(synth::RenderLoop(s, 44100), 0, 44100), 440, 3);
    // Without pitch, the note's A5 and the transpose no longer matter: the beep sounds at its own
    // 440 Hz for its own 0.5 s, which gives 220 cycles in 22050 samples.
    s.tracks[0].pitched = false;  // drums keep their own pitch and hold
    s.tracks[0].instrument[0].held = 0.5f;
    const auto drum = synth::RenderLoop(s, 44100);
    EXPECT_NEAR(Crossings(drum, 0, 22050), 220, 3);
    EXPECT_LT(synth::Peak({drum.begin() + 23000, drum.end()}), 1e-6f);
}

TEST(SequencerTest, WhatRingsPastTheEndComesBackAtTheStart) {
    synth::Sequence s;
    s.bpm = 120;
    s.steps = 8;  // one second
    synth::Tone ring = Beep();
    ring.envelope.release = 0.3f;
    s.tracks.push_back({{ring}, synth::ParsePattern(". . . . . . . A4"), true, 0, 1.0f});
    // The note is on step 7, from 0.875 s to 1 s, and its 0.3 s release lands on the first 13230
    // samples. The quiet stretch checked below lies between that tail and the note's start near
    // sample 38587.
    const auto loop = synth::RenderLoop(s, 44100);
    ASSERT_EQ(loop.size(), 44100u);
    EXPECT_GT(synth::Peak({loop.begin(), loop.begin() + 4410}), 0.1f);  // the release, folded round
    EXPECT_EQ(synth::Peak({loop.begin() + 22050, loop.begin() + 38000}), 0.0f);
}

}  // namespace
