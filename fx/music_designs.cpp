/*
 * Composes the background music in code, as loops of sixteenth-note steps. Patterns written as
 * text are parsed into notes, helpers spread them over bars, chords or roots, and each list is
 * paired with an instrument, a stack of synth layers, to make one track of a Sequence. The menu
 * tunes share one arrangement, the level tunes another, and the boss has its own. A bar is 16
 * steps throughout, so a tune's chords, roots and melody must cover the same number of bars. The
 * table built at the end stores functions, and a loop is composed when its function is called.
 */
#include <array>
#include <string>

#include "common/sound_names.h"
#include "engine/audio/sequencer.h"
#include "engine/core/log.h"
#include "fx/sound_designs.h"
#include "fx/voice.h"

namespace slowshot {
namespace {

using engine::synth::Note;
using engine::synth::Sequence;
using engine::synth::Tone;
using engine::synth::Track;
using W = engine::synth::Wave;

// Step offsets are multiples of this: bars start at 0, 16, 32 and so on, and a bar written as text
// needs 16 tokens to fill it.
constexpr int kBar = 16;  // steps: sixteenth notes in 4/4

// A pattern written in code; a typo is a broken build, said once at start-up.
std::vector<Note> Pattern(std::string_view text) {
    // After an error the notes the parser did return are still used, so callers must cope with a
    // short or empty list.
    std::string error;
    auto notes = engine::synth::ParsePattern(text, &error);
    if (!error.empty()) engine::Log::Error("music pattern: " + error + " in \"" + std::string(text) + "\"");
    return notes;
}

// Takes the first note of the text. When nothing parses it falls back to 69, the MIDI number of
// A4, so a bad root still gives a playable note.
int NoteOf(std::string_view name) {
    auto notes = Pattern(name);
    return notes.empty() ? 69 : notes.front().midi;
}

/// One chord per bar, each held for the bar: {"C4 E4 G4", "A3 C4 E4", ...}.
std::vector<Note> Chords(const std::vector<std::string_view>& chords, float velocity = 1.0f) {
    // Only the pitches of the parsed notes are kept. Their own steps and lengths are dropped,
    // which is why tokens written one after another sound together: "A3 C4 E4" in bar 1 becomes
    // three notes at step 16, each 16 steps long.
    std::vector<Note> out;
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (const Note& n : Pattern(chords[bar]))
            out.push_back({static_cast<int>(bar) * kBar, kBar, n.midi, velocity});
    return out;
}

/// Repeats a bar's pattern over `bars` bars.
std::vector<Note> EveryBar(std::string_view bar, int bars) {
    // The bar is parsed once and copied with a growing offset, so a hit on step 4 comes back at
    // 20, 36 and so on. With `bars` at 0 the result is empty.
    std::vector<Note> out;
    const auto notes = Pattern(bar);
    for (int b = 0; b < bars; ++b)
        for (Note n : notes) {
            // `n` is a copy made for this pass; shifting the parsed notes themselves would add the
            // offsets up from bar to bar.
            n.step += b * kBar;
            out.push_back(n);
        }
    return out;
}

/// The same rhythm on each bar's root: `rhythm` marks steps with "R" (root), "O" (octave up)
/// and "F" (fifth), other tokens as in patterns.
std::vector<Note> OnRoots(std::string_view rhythm, const std::vector<std::string_view>& roots) {
    // Reads the rhythm character by character: every mark other than a space is one step, so 16
    // marks fill a bar and more would run into the next. In bar 1, "R . R O" puts the root at
    // steps 16 and 18 and its octave at 19.
    std::vector<Note> out;
    for (size_t bar = 0; bar < roots.size(); ++bar) {
        const int root = NoteOf(roots[bar]);
        int step = 0;
        size_t i = 0;
        while (i < rhythm.size()) {
            while (i < rhythm.size() && rhythm[i] == ' ') ++i;
            // Spaces at the end of the text bring the index to the end, so it is checked again
            // before a character is read.
            if (i >= rhythm.size()) break;
            const char c = rhythm[i++];
            const int at = static_cast<int>(bar) * kBar + step;
            if (c == 'R') out.push_back({at, 1, root, 1.0f});
            if (c == 'O') out.push_back({at, 1, root + 12, 0.8f});
            if (c == 'F') out.push_back({at, 1, root + 7, 0.9f});
            // A dash lengthens the last note pushed, so "R - - -" is one note of 4 steps. It must
            // follow its note directly: after a rest, or at the start of a bar, it would still
            // stretch that earlier note.
            if (c == '-' && !out.empty()) ++out.back().length;
            // Marks that add no note, such as ".", still take up their step.
            ++step;
        }
    }
    return out;
}

/// A rising arpeggio through each bar's chord, one note every `every` steps.
std::vector<Note> Arpeggio(const std::vector<std::string_view>& chords, int every, int octaves = 2) {
    // Climbs the chord tones, then the same tones 12 semitones higher for each further octave, and
    // starts over. Three tones over 2 octaves give a cycle of 6, where note 4 is the second tone
    // an octave up. `every` and `octaves` must be at least 1, or the loop would not advance or the
    // cycle would be empty.
    std::vector<Note> out;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        std::vector<int> tones;
        for (const Note& n : Pattern(chords[bar])) tones.push_back(n.midi);
        // An empty chord leaves its bar silent; going on would divide by zero in the modulo below.
        if (tones.empty()) continue;
        const int span = static_cast<int>(tones.size()) * octaves;
        for (int s = 0, i = 0; s < kBar; s += every, ++i) {
            const int k = i % span;
            // Every fourth note is played at full velocity and the rest at 0.7. The accent falls
            // on each beat when `every` is 1 and on each half bar when it is 2.
            out.push_back(
                {static_cast<int>(bar) * kBar + s, every,
                 tones[static_cast<size_t>(k) % tones.size()] + 12 * (k / static_cast<int>(tones.size())),
                 i % 4 == 0 ? 1.0f : 0.7f});
        }
    }
    return out;
}

// The steps in `b` count from its own start and are moved by the offset. With an empty `a` this
// simply delays a phrase: an offset of 64 makes it enter at the fifth bar.
std::vector<Note> Concat(std::vector<Note> a, const std::vector<Note>& b, int offsetSteps) {
    for (Note n : b) {
        n.step += offsetSteps;
        a.push_back(n);
    }
    return a;
}

// ---- instruments (tuned for A4; pitched layers are held for the note)

std::vector<Tone> Keys() {
    // The layer an octave up has no sustain, so it only colours the attack while the 440 Hz layers
    // ring on.
    return {Voice(W::Sine, 440).Adsr(0.005f, 0.8f, 0.25f, 0.3f, 0),
            Voice(W::Sine, 880).Adsr(0.002f, 0.3f, 0, 0.1f, 0).Gain(0.25f),
            Voice(W::Triangle, 440).Adsr(0.005f, 0.5f, 0.1f, 0.2f, 0).Gain(0.15f)};
}
// A narrow pulse, rounded off by the low-pass, carries the tune; the sine an octave above fades
// out soon after the attack.
std::vector<Tone> ArcadeLead() {
    return {Voice(W::Square, 440)
                .Duty(0.3f)
                .Adsr(0.005f, 0.2f, 0.4f, 0.15f, 0)
                .LowPass(2200)
                .Vibrato(5, 0.08f)
                .Gain(0.5f),
            Voice(W::Sine, 880).Adsr(0.002f, 0.2f, 0, 0.1f, 0).Gain(0.15f)};
}
/// Soft keys for quiet accompaniment: one layer, short.
std::vector<Tone> Bell() { return {Voice(W::Sine, 440).Adsr(0.004f, 0.35f, 0, 0.05f, 0)}; }
// The 0.4 s attack lets chords swell in instead of striking. A lower cutoff darkens them: the menu
// passes 900, a level 700 and the boss 500.
std::vector<Tone> Pad(float cutoff) {
    return {Voice(W::Saw, 440).Adsr(0.4f, 0.5f, 0.7f, 0.6f, 0).LowPass(cutoff).Gain(0.3f)};
}
// Both layers share pitch and envelope, the plain sine filling out the fundamental under the
// triangle.
std::vector<Tone> SoftBass() {
    return {Voice(W::Triangle, 440).Adsr(0.01f, 0.3f, 0.6f, 0.1f, 0).Gain(0.8f),
            Voice(W::Sine, 440).Adsr(0.01f, 0.3f, 0.6f, 0.1f, 0).Gain(0.4f)};
}
// The cutoff shapes only the saw. The sine below it is unfiltered, so the low end stays when a
// darker tone is asked for.
std::vector<Tone> DriveBass(float cutoff) {
    return {Voice(W::Saw, 440).Adsr(0.003f, 0.12f, 0.5f, 0.04f, 0).LowPass(cutoff).Gain(0.6f),
            Voice(W::Sine, 440).Adsr(0.003f, 0.12f, 0.7f, 0.04f, 0).Gain(0.5f)};
}
// An instrument, not the Voice setting of the same name that the drums below use.
std::vector<Tone> Pluck(float cutoff) {
    return {
        Voice(W::Square, 440).Duty(0.25f).Adsr(0.003f, 0.15f, 0.15f, 0.06f, 0).LowPass(cutoff).Gain(0.35f)};
}
// The second saw is tuned 0.6% sharp, which at A4 beats against the first about 2.6 times a second
// and thickens the tone. Only the first has vibrato.
std::vector<Tone> SawLead() {
    return {
        Voice(W::Saw, 440).Adsr(0.01f, 0.2f, 0.6f, 0.12f, 0).LowPass(2600).Vibrato(5.5f, 0.12f).Gain(0.35f),
        Voice(W::Saw, 440 * 1.006f).Adsr(0.01f, 0.2f, 0.6f, 0.12f, 0).LowPass(2600).Gain(0.25f)};
}
// Two equal saws 1% apart, with a lower cutoff than the lead so the stabs sit behind it.
std::vector<Tone> Brass() {
    return {Voice(W::Saw, 440).Adsr(0.02f, 0.2f, 0.6f, 0.15f, 0).LowPass(1400).Gain(0.3f),
            Voice(W::Saw, 440 * 1.01f).Adsr(0.02f, 0.2f, 0.6f, 0.15f, 0).LowPass(1400).Gain(0.3f)};
}

// Drums keep their own pitch and length.
std::vector<Tone> Kick(float weight) {
    // `weight` stretches the body as well as making it louder: 0.7 gives a 0.175 s thump and 1.1
    // gives 0.275 s. The click on top stays the same.
    return {Voice(W::Sine, 120).To(42, 0.09f).Pluck(0.25f * weight).Gain(weight),
            Voice(W::Noise, 0).Pluck(0.008f).LowPass(3000).Gain(0.25f)};
}
std::vector<Tone> Snare() {
    return {Voice(W::Noise, 0).Pluck(0.15f).HighPass(1200).LowPass(8000).Gain(0.6f),
            Voice(W::Triangle, 190).To(160).Pluck(0.08f).Gain(0.5f)};
}
std::vector<Tone> Rim() {
    return {Voice(W::Noise, 0).Pluck(0.03f).HighPass(1500).LowPass(5000).Gain(0.5f),
            Voice(W::Triangle, 620).Pluck(0.02f).Gain(0.4f)};
}
// `length` is the decay; the tunes pass 0.02 or 0.03 for a tight tick.
std::vector<Tone> Hat(float length) { return {Voice(W::Noise, 0).Pluck(length).HighPass(7000).Gain(0.35f)}; }
std::vector<Tone> Tom() {
    return {Voice(W::Sine, 150).To(85, 0.2f).Pluck(0.3f),
            Voice(W::Noise, 0).Pluck(0.05f).LowPass(2000).Gain(0.3f)};
}
std::vector<Tone> Crash() { return {Voice(W::Noise, 0).Pluck(1.4f).HighPass(4500).Gain(0.3f)}; }

// The `true` marks the notes' pitch as meant to be played. Drum passes false and no transposition,
// so moving a tune to another key leaves its drums alone.
Track Pitched(std::vector<Tone> instrument, std::vector<Note> notes, float gain, int transpose = 0) {
    return {std::move(instrument), std::move(notes), true, transpose, gain};
}
Track Drum(std::vector<Tone> instrument, std::vector<Note> notes, float gain) {
    return {std::move(instrument), std::move(notes), false, 0, gain};
}

// ---- the menu: an easy, melodic loop

struct MenuTune {
    float bpm;
    std::vector<std::string_view> chords;  // one per bar
    // One per bar, as many as there are chords: the loop's length comes from the chords, while the
    // bass counts its bars from this list.
    std::vector<std::string_view> roots;
    std::string_view melody;
    bool arcade;  // the head-shot menu: a square lead instead of keys
};

// The number of chords sets the length: 8 chords make 128 steps, or 32 beats, about 21 seconds at
// 92 bpm.
Sequence MenuLoop(const MenuTune& m) {
    const int bars = static_cast<int>(m.chords.size());
    Sequence s;
    s.bpm = m.bpm;
    s.steps = bars * kBar;
    s.tracks.push_back(Pitched(m.arcade ? ArcadeLead() : Keys(), Pattern(m.melody), m.arcade ? 0.7f : 0.9f));
    s.tracks.push_back(Pitched(Pad(900), Chords(m.chords), 0.35f));
    // A note every 2 steps. Moved an octave down, the arpeggio keeps under the melody.
    s.tracks.push_back(Pitched(Bell(), Arpeggio(m.chords, 2), 0.25f, -12));
    // In each bar the root sounds at step 0 for 4 steps, at 6 for 2 and at 14 for 2, with the
    // fifth at 8 for 4.
    s.tracks.push_back(Pitched(SoftBass(), OnRoots("R - - - . . R - F - - - . . R -", m.roots), 0.7f));
    s.tracks.push_back(Drum(Kick(0.7f), EveryBar("x . . . . . . . x . . . . . . .", bars), 0.6f));
    s.tracks.push_back(Drum(Rim(), EveryBar(". . . . x . . . . . . . x . . o", bars), 0.35f));
    s.tracks.push_back(Drum(Hat(0.03f), EveryBar(". . o . . . o . . . o . . . o .", bars), 0.5f));
    return s;
}

// The last melody bar ends in four steps of rest, a breath before the loop returns to its opening.
Sequence NhacMenu() {
    return MenuLoop(
        {92,
         {"C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4", "C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4"},
         {"C3", "A2", "F2", "G2", "C3", "A2", "F2", "G2"},
         "E5 - - - G5 - - - C6 - - - B5 - G5 - | A5 - - - - - - - E5 - - - C5 - - - | "
         "F5 - - - A5 - - - C6 - - - A5 - F5 - | G5 - - - - - - - D5 - - - B4 - - - | "
         "E5 - - - G5 - - - C6 - - - D6 - E6 - | C6 - - - - - - - A5 - - - E5 - - - | "
         "F5 - - - A5 - - - C6 - - - A5 - G5 - | G5 - - - - - - - - - - - . . . .",
         false});
}

// The final chord, E G# B, is the dominant of A minor and leads back to the first bar, so the
// melody takes G#4 there too.
Sequence NhacMenuHeadShot() {
    return MenuLoop(
        {96,
         {"A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "G3 B3 D4", "A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "E3 G#3 B3"},
         {"A2", "F2", "C3", "G2", "A2", "F2", "C3", "E2"},
         "A4 - - - C5 - - - E5 - - - D5 - C5 - | C5 - - - - - - - A4 - - - F4 - - - | "
         "G4 - - - C5 - - - E5 - - - G5 - E5 - | D5 - - - - - - - B4 - - - G4 - - - | "
         "A4 - - - C5 - - - E5 - - - A5 - G5 - | F5 - - - - - - - C5 - - - A4 - - - | "
         "E5 - - - G5 - - - C5 - - - E5 - D5 - | E5 - - - - - - - G#4 - - - B4 - - -",
         true});
}

// ---- a level: driving and bright

struct RunTune {
    // What sets one level tune apart from the other; harmony, melody and the remaining parts are
    // shared. `kick` is a single bar, repeated through the loop.
    float bpm;
    int transpose;
    std::string_view kick;
};

Sequence RunLoop(const RunTune& r) {
    const std::vector<std::string_view> chords = {"D4 F4 A4", "Bb3 D4 F4", "C4 E4 G4", "A3 C4 E4",
                                                  "D4 F4 A4", "Bb3 D4 F4", "C4 E4 G4", "A3 C#4 E4"};
    const std::vector<std::string_view> roots = {"D2", "Bb1", "C2", "A1", "D2", "Bb1", "C2", "A1"};
    // Four bars long, written to fit the last four chords: its closing C#5 belongs to the A major
    // of bar 8, where bar 4 has a C natural.
    const std::string_view melody =
        "D5 - - - F5 - A5 - - - G5 - F5 - E5 - | F5 - - - - - - - D5 - - - Bb4 - - - | "
        "C5 - - - E5 - G5 - - - A5 - G5 - E5 - | E5 - - - - - - - . . . . A4 - C#5 -";
    // Must match the length of the two lists above.
    const int bars = 8;
    Sequence s;
    s.bpm = r.bpm;
    s.steps = bars * kBar;
    // The tune comes in for the second half; the first half is arpeggio and drive.
    s.tracks.push_back(Pitched(SawLead(), Concat({}, Pattern(melody), 4 * kBar), 0.75f, r.transpose));
    // One note on every step: 16 notes over a cycle of 6 run up the chord twice and start a third
    // climb.
    s.tracks.push_back(Pitched(Pluck(2800), Arpeggio(chords, 1, 2), 0.3f, r.transpose));
    s.tracks.push_back(Pitched(Pad(700), Chords(chords), 0.25f, r.transpose));
    s.tracks.push_back(
        Pitched(DriveBass(900), OnRoots("R . R O R . R O R . R O R . F O", roots), 0.75f, r.transpose));
    s.tracks.push_back(Drum(Kick(1.0f), EveryBar(r.kick, bars), 0.9f));
    s.tracks.push_back(Drum(Snare(), EveryBar(". . . . x . . . . . . . x . . o", bars), 0.55f));
    s.tracks.push_back(Drum(Hat(0.03f), EveryBar("o . x . o . x . o . x . o . x x", bars), 0.4f));
    // A single hit on step 0, so the cymbal marks the start of each pass through the loop.
    s.tracks.push_back(Drum(Crash(), Pattern("x"), 0.5f));
    return s;
}

// ---- the boss: faster, lower and darker, in C minor with a flat second

Sequence NhacBoss() {
    const std::vector<std::string_view> chords = {"C3 Eb3 G3",  "C3 Eb3 G3", "Db3 F3 Ab3", "C3 Eb3 G3",
                                                  "Ab2 C3 Eb3", "Bb2 D3 F3", "Db3 F3 Ab3", "G2 B2 D3"};
    const std::vector<std::string_view> roots = {"C2", "C2", "Db2", "C2", "Ab1", "Bb1", "Db2", "G1"};
    const int bars = 8;
    Sequence s;
    s.bpm = 140;
    s.steps = bars * kBar;
    // No rests here: the bass strikes on all 16 steps, which gives the tune its push.
    s.tracks.push_back(Pitched(DriveBass(650), OnRoots("R R O R R R O R R R O R R O F O", roots), 0.8f));
    // Stabs: the brass plays each chord an octave up on a pushed rhythm.
    std::vector<Note> stabs;
    // Hits at steps 0, 3, 6 and 12. Crossed with the three tones of a chord they make 12 notes a
    // bar, each with the hit's length and velocity.
    const auto rhythm = Pattern("x - - x - - x - . . . . x - . .");
    for (int bar = 0; bar < bars; ++bar)
        for (const Note& chordTone : Pattern(chords[static_cast<size_t>(bar)]))
            for (const Note& hit : rhythm)
                stabs.push_back({bar * kBar + hit.step, hit.length, chordTone.midi + 12, hit.velocity});
    s.tracks.push_back(Pitched(Brass(), std::move(stabs), 0.45f));
    s.tracks.push_back(
        Pitched(SawLead(),
                Pattern("C5 - - - - - - - Db5 - - - C5 - - - | Bb4 - - - G4 - - - - - - - . . . . | "
                        "Ab4 - - - C5 - - - Db5 - - - F5 - - - | Eb5 - - - - - - - - - - - . . . . | "
                        "C5 - - - Eb5 - - - Ab5 - - - G5 - - - | F5 - - - D5 - - - Bb4 - - - . . . . | "
                        "Db5 - - - F5 - - - Ab5 - - - Bb5 - - - | G5 - - - - - - - B4 - - - D5 - - -"),
                0.6f));
    s.tracks.push_back(Pitched(Pad(500), Chords(chords), 0.3f));
    s.tracks.push_back(Drum(Kick(1.1f), EveryBar("x . . . x . . x x . . . x . x .", bars), 1.0f));
    s.tracks.push_back(Drum(Snare(), EveryBar(". . . . x . . . . . . . x . . .", bars), 0.6f));
    s.tracks.push_back(Drum(Hat(0.02f), EveryBar("x o x o x o x o x o x o x o x o", bars), 0.35f));
    // The fill sits in the last bar only, from step 120 to 127, and runs straight into the repeat.
    s.tracks.push_back(Drum(Tom(), Concat({}, Pattern(". . . . . . . . x . x . x x x x"), 7 * kBar), 0.7f));
    s.tracks.push_back(Drum(Crash(), Pattern("x"), 0.6f));
    return s;
}

// The lambdas bind RunLoop to one tune's settings, since an entry holds a function without
// arguments. Boss leaves out the last three numbers and gets the defaults of MusicDesign.
std::vector<MusicDesign> MakeMusic() {
    return {
        {musics::Menu, 0.7f, NhacMenu, 0.49f, 0.3f, 0.2f},
        {musics::MenuHeadShot, 0.7f, NhacMenuHeadShot, 0.47f, 0.3f, 0.2f},
        {musics::Level, 0.75f,
         [] {
             // A kick on each beat, in the written key.
             return RunLoop({124, 0, "x . . . x . . . x . . . x . . ."});
         }},
        {musics::LevelHeadShot, 0.75f,
         [] {
             // Faster, two semitones higher, and with kicks on steps 3 and 6 pushing against the
             // beat.
             return RunLoop({132, 2, "x . . x . . x . x . . . x . . ."});
         }},
        {musics::Boss, 0.8f, NhacBoss},
    };
}

}  // namespace

// The table is made on the first call and lives until the program ends, so references into it may
// be kept.
const std::vector<MusicDesign>& MusicDesigns() {
    static const std::vector<MusicDesign> designs = MakeMusic();
    return designs;
}

}  // namespace slowshot
