/*
 * Builds the game's sound effects from code, each as a list of synth tones that play in layers.
 * Short helpers start a Voice of one wave, and family functions combine voices into bows, shots,
 * blasts, slams, bells and glitter, with a few parameters to vary them. MakeDesigns then enters
 * each sound under its name with a function that makes its tones on request. Larger sounds join
 * several lists with Add and delay a part with Shifted. The finished table is built once and
 * shared by all callers.
 */
#include "fx/sound_designs.h"

#include <array>

#include "common/sound_names.h"
#include "fx/voice.h"

namespace slowshot {
namespace {

using engine::synth::Tone;
using Tones = std::vector<Tone>;
using W = engine::synth::Wave;

// These return the Voice by value so that settings can be chained on; it turns into a Tone when it
// is put into a Tones list.
Voice Sine(float hz) { return Voice(W::Sine, hz); }
Voice Tri(float hz) { return Voice(W::Triangle, hz); }
Voice Sq(float hz) { return Voice(W::Square, hz); }
Voice Saw(float hz) { return Voice(W::Saw, hz); }
/// White noise; `hz` > 0 draws a new value only that often, for a rougher, lower rumble.
Voice Noise(float hz = 0.0f) { return Voice(W::Noise, hz); }

// Copies the tones to the end. `more` must not be the same list as `to`, since a vector cannot
// insert a range of itself.
void Add(Tones& to, const Tones& more) { to.insert(to.end(), more.begin(), more.end()); }
// Works on its own copy and moves all layers by the same time, so their spacing is kept: a layer
// at 0.01 s shifted by 0.22 starts at 0.23.
Tones Shifted(Tones tones, float seconds) {
    for (Tone& t : tones) t.start += seconds;
    return tones;
}

// ---- families shared by several sounds

// A bow: the string's twang with a snap, and the arrow's whoosh. `pitch` scales the string.
Tones BowRelease(float pitch, float brightness, uint32_t seed) {
    // `pitch` moves only the two string layers, the saw an octave above the triangle, while
    // `brightness` scales the filters. At pitch 0.8 the string starts at 156.8 Hz and sags to
    // 140.8. The snap uses `seed` and the whoosh `seed + 1`, so the two noises differ.
    return {
        Tri(196 * pitch).To(176 * pitch, 0.25f).Pluck(0.28f).Vibrato(18, 0.15f).Gain(0.9f),
        Saw(392 * pitch).Pluck(0.12f).LowPass(2500 * brightness, 600).Gain(0.35f),
        Noise().Pluck(0.012f).HighPass(2000).Gain(0.6f).Seed(seed),
        Noise()
            .At(0.01f)
            .Adsr(0.03f, 0.2f, 0, 0.05f, 0.12f)
            .LowPass(5000 * brightness, 800)
            .HighPass(400)
            .Gain(0.7f)
            .Seed(seed + 1),
    };
}

// A gunshot: a bright crack, the blast dying into a low thump.
Tones Gunshot(float weight, uint32_t seed) {
    // A larger `weight` makes the shot longer, deeper and duller at once. At 1.5 the blast lasts
    // 0.375 s, its filter closes to about 467 Hz and the thump starts near 107 Hz instead of 160.
    // It divides two of the values, so it must be above 0.
    return {
        Noise().Adsr(0.001f, 0.25f * weight, 0, 0.02f, 0.25f * weight).LowPass(7000, 700 / weight).Seed(seed),
        Sine(160 / weight).To(45, 0.12f * weight).Pluck(0.18f * weight).Gain(0.9f),
        Noise().Pluck(0.015f).HighPass(3000).Gain(0.6f).Seed(seed + 1),
    };
}

// A blast: rough noise falling in pitch and brightness, over a deep thump.
Tones Explosion(float length, uint32_t seed) {
    // `length` stretches the blast and the thump but not the opening crack. At 1.6 the noise fades
    // over 1.6 s and the thump over 1.12 s. The first layer redraws its noise ever more slowly,
    // from 4000 times a second down to 300, which turns hiss into rumble.
    return {
        Noise(4000)
            .To(300, 0.9f * length)
            .Adsr(0.002f, length, 0, 0.05f, length)
            .LowPass(6000, 200)
            .Seed(seed),
        Sine(75).To(32, 0.6f * length).Pluck(0.7f * length),
        Noise().Pluck(0.05f).HighPass(1500).Gain(0.5f).Seed(seed + 1),
    };
}

// Something heavy hitting the ground: a deep drop, dust, and rubble settling after it.
Tones Slam(float pitch, uint32_t seed) {
    // `pitch` scales the drop and the rate at which the dust noise starts; the rubble is the same
    // at any pitch.
    Tones t = {
        Sine(60 * pitch).To(25 * pitch, 0.6f).Pluck(0.9f),
        Noise(2000 * pitch).To(300).Pluck(0.7f).LowPass(1500, 150).Seed(seed),
    };
    // Eight grains follow from 0.08 s to 0.5 s, each quieter than the one before, from gain 0.25
    // down to 0.11. The gain falls by 0.02 a grain, so a fourteenth would go below zero. They use
    // seeds `seed + 10` to `seed + 17`.
    for (int i = 0; i < 8; ++i)
        t.push_back(Noise()
                        .At(0.08f + 0.06f * i)
                        .Pluck(0.03f)
                        .LowPass(3000)
                        .HighPass(500)
                        .Gain(0.25f - 0.02f * i)
                        .Seed(seed + 10 + i));
    return t;
}

// A struck stone: a dry crack and a little gravel.
Tones StoneCrack(float pitch, uint32_t seed) {
    // A higher `pitch` gives a smaller, sharper stone: at 1.2 the knock falls from 504 to 240 Hz.
    // The gravel comes 0.03 s after the crack, so the two are heard apart.
    return {
        Noise().Pluck(0.06f).HighPass(1500 * pitch).Gain(0.7f).Seed(seed),
        Sine(420 * pitch).To(200 * pitch, 0.05f).Pluck(0.08f).Gain(0.5f),
        Noise(3000).At(0.03f).Pluck(0.15f).LowPass(2000 * pitch).Gain(0.3f).Seed(seed + 1),
    };
}

// A bell: a sine with the high, out-of-tune partials that make it ring like metal.
Tones Bell(float hz, float start, float length, float gain) {
    // The higher a partial, the quieter it is and the sooner it dies. With a length of 0.8 s the
    // three last 0.8, 0.32 and 0.16 s, so the strike is bright and the tail is pure.
    return {
        Sine(hz).At(start).Pluck(length).Gain(gain),
        Sine(hz * 2.76f).At(start).Pluck(length * 0.4f).Gain(gain * 0.3f),
        Sine(hz * 5.4f).At(start).Pluck(length * 0.2f).Gain(gain * 0.15f),
    };
}

// Quick high blips one after another: glitter.
Tones Sparkle(float start, float spacing, const std::vector<float>& hz, float gain) {
    // Blip `i` starts `i` spacings after `start` and loses 8% of the full gain per place, so a
    // tenth keeps 28%. Lists must stop at 13 entries, because the next factor would be negative.
    Tones t;
    for (size_t i = 0; i < hz.size(); ++i)
        t.push_back(Sine(hz[i])
                        .At(start + spacing * static_cast<float>(i))
                        .Pluck(0.18f)
                        .Gain(gain * (1.0f - 0.08f * static_cast<float>(i))));
    return t;
}

// A rising sweep of air.
Voice Whoosh(float fromHz, float toHz, float length, uint32_t seed) {
    // Swells over the first 30% of `length` and fades over the rest while the low-pass moves from
    // `fromHz` to `toHz`. It returns a single Voice, not a list, so callers can go on chaining
    // settings.
    return Noise()
        .Adsr(length * 0.3f, length * 0.7f, 0, 0.05f, length)
        .LowPass(fromHz, toHz)
        .HighPass(200)
        .Seed(seed);
}

// ---- the catalogue

std::vector<SoundDesign> MakeDesigns() {
    namespace s = sounds;
    // An entry gives the sound's name, its number of takes and a function that builds the take
    // whose index it is handed. Sounds with one take ignore the index; those with more use it to
    // vary pitch and noise. Three further numbers may follow the function, and entries without
    // them get the defaults of SoundDesign.
    std::vector<SoundDesign> d;

    // Interface
    d.push_back({s::ButtonClick, 1, 0.45f, [](int) -> Tones {
                     // Over in about 25 ms, so that quick taps do not pile up.
                     return {Sine(1500).To(900, 0.02f).Pluck(0.025f).Gain(0.8f),
                             Noise().Pluck(0.006f).HighPass(3000).Gain(0.3f)};
                 }});
    d.push_back({s::GetCoin, 1, 0.6f, [](int) -> Tones {
                     // Two notes, B5 and then E6, each with a faint octave above. The first has
                     // decayed by 0.07 s, just before the second enters at 0.075.
                     return {Sine(987.8f).Pluck(0.07f, 0.001f).Gain(0.7f),
                             Sine(1975.5f).Pluck(0.05f).Gain(0.15f),
                             Sine(1318.5f).At(0.075f).Pluck(0.3f, 0.001f).Gain(0.8f),
                             Sine(2637).At(0.075f).Pluck(0.15f).Gain(0.15f)};
                 }});
    d.push_back({s::GetGem, 1, 0.6f,
                 [](int) -> Tones {
                     // The blips zigzag upwards instead of climbing evenly, which sounds like
                     // glitter and not like a scale. A softer triangle tone and a thin hiss lie
                     // under them to hold them together.
                     Tones t = Sparkle(0, 0.045f, {2637, 3520, 3136, 4186, 3951, 4699}, 0.5f);
                     t.push_back(Tri(1760).Pluck(0.4f).Gain(0.3f));
                     t.push_back(Noise().Adsr(0.01f, 0.3f, 0, 0.05f, 0.3f).HighPass(7000).Gain(0.12f));
                     return t;
                 },
                 0.07f, 0.3f, 0.3f});
    d.push_back({s::ItemFly, 1, 0.4f, [](int) -> Tones {
                     // The tone climbs an octave in the same 0.2 s as the sweep of air, so both
                     // are heard as one movement.
                     return {Whoosh(1000, 6000, 0.2f, 5).HighPass(500).Gain(0.5f),
                             Sine(700).To(1400, 0.2f).Adsr(0.02f, 0.1f, 0.3f, 0.05f, 0.18f).Gain(0.15f)};
                 }});
    d.push_back({s::CheckPoint, 1, 0.7f,
                 [](int) -> Tones {
                     Tones t;
                     // C6, E6, G6 and C7. They start 0.08 s apart but ring for 0.6, so the run
                     // builds up into a full C major chord.
                     const std::array<float, 4> notes = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
                     for (size_t i = 0; i < notes.size(); ++i) {
                         const float at = 0.08f * static_cast<float>(i);
                         t.push_back(Sine(notes[i]).At(at).Pluck(0.6f).Gain(0.6f));
                         t.push_back(Tri(notes[i] * 2).At(at).Pluck(0.25f).Gain(0.12f));
                     }
                     return t;
                 },
                 0.12f, 0.3f, 0.3f});
    d.push_back(
        {s::WinOpen, 1, 0.75f,
         [](int) -> Tones {
             Tones t;
             // A quick pickup of G4, C5, E5 and G5, the last starting at 0.3 s, which leads into
             // the chord at 0.42.
             const std::array<float, 4> run = {392.0f, 523.3f, 659.3f, 784.0f};
             for (size_t i = 0; i < run.size(); ++i)
                 t.push_back(Sq(run[i])
                                 .Duty(0.25f)
                                 .At(0.1f * static_cast<float>(i))
                                 .Adsr(0.005f, 0.05f, 0.6f, 0.05f, 0.08f)
                                 .LowPass(3000)
                                 .Gain(0.35f));
             // The four chord notes share one start time and envelope, and the glitter enters 0.03
             // s behind them.
             for (float hz : {523.3f, 659.3f, 784.0f, 1046.5f})
                 t.push_back(
                     Tri(hz).At(0.42f).Adsr(0.01f, 0.3f, 0.5f, 0.4f, 0.6f).Vibrato(5, 0.1f).Gain(0.3f));
             Add(t, Sparkle(0.45f, 0.05f, {2093, 2637, 3136, 4186}, 0.2f));
             return t;
         },
         0.11f, 0.25f, 0.25f});
    d.push_back({s::WinOutfitPercent, 1, 0.55f, [](int) -> Tones {
                     // Both sweeps reach their top at 0.25 s, the moment the bell rings, so the
                     // rise seems to land on it. The triangle runs an octave above the sine all
                     // the way.
                     Tones t = {Sine(600).To(1400, 0.25f).Adsr(0.005f, 0.05f, 0.7f, 0.1f, 0.25f).Gain(0.5f),
                                Tri(1200).To(2800, 0.25f).Adsr(0.005f, 0.05f, 0.7f, 0.1f, 0.25f).Gain(0.15f)};
                     Add(t, Bell(1760, 0.25f, 0.35f, 0.5f));
                     return t;
                 }});
    d.push_back(
        {s::LoseOpen, 1, 0.65f, [](int) -> Tones {
             // A falling, wobbling sigh: the classic "you lost".
             Tones t;
             // G4, F#4, F4 and E4: steps of one semitone down, 0.3 s apart.
             const std::array<float, 4> notes = {392.0f, 370.0f, 349.2f, 329.6f};
             for (size_t i = 0; i < notes.size(); ++i) {
                 // Only the final note is held long, 0.7 s against 0.25, and gets the wobble
                 // below.
                 const bool last = i + 1 == notes.size();
                 const float held = last ? 0.7f : 0.25f;
                 const float at = 0.3f * static_cast<float>(i);
                 // Kept in a variable because the last note is changed before it is stored;
                 // push_back takes a copy, so later changes to `lead` would be lost.
                 Voice lead =
                     Saw(notes[i]).At(at).Adsr(0.03f, 0.1f, 0.8f, 0.12f, held).LowPass(1200).Gain(0.4f);
                 // The last note also sags by 3%, from 329.6 to about 319.7 Hz.
                 if (last) lead.Vibrato(5, 0.35f).To(notes[i] * 0.97f);
                 t.push_back(lead);
                 t.push_back(Tri(notes[i] / 2).At(at).Adsr(0.03f, 0.1f, 0.8f, 0.12f, held).Gain(0.3f));
             }
             return t;
         }});
    d.push_back(
        {s::UnlockNewOutfit, 1, 0.7f,
         [](int) -> Tones {
             // C5, E5, G5 and B5, a major seventh chord, swell in over 0.3 s beneath the glitter.
             // That run has ten blips, close to the limit Sparkle allows.
             Tones t = {Whoosh(500, 6000, 0.8f, 7).Gain(0.2f)};
             for (float hz : {523.3f, 659.3f, 784.0f, 987.8f})
                 t.push_back(Sine(hz).Adsr(0.3f, 0.3f, 0.7f, 0.5f, 1.0f).Gain(0.25f));
             Add(t, Sparkle(0.1f, 0.05f, {2093, 3136, 2637, 3951, 3520, 4699, 4186, 5274, 3136, 4699}, 0.3f));
             return t;
         },
         0.09f, 0.3f, 0.25f});
    d.push_back({s::OutfitOpen, 1, 0.6f, [](int) -> Tones {
                     // Two soft notes a fifth apart, G5 and D6, come in while the sweep is dying
                     // away.
                     return {Whoosh(800, 4000, 0.2f, 8).HighPass(300).Gain(0.5f),
                             Tri(784).At(0.12f).Pluck(0.35f).Gain(0.5f),
                             Tri(1174.7f).At(0.18f).Pluck(0.35f).Gain(0.4f)};
                 }});
    // The ring starts at 0.15 s, under the hiss. Its three sines stand at about 1, 1.5 and 2.2
    // times the lowest, not at whole multiples, and the higher ones fade first, as in struck
    // metal.
    d.push_back(
        {s::WeaponOpen, 1, 0.65f, [](int) -> Tones {
             // A blade drawn: a hiss of steel and its ring.
             return {
                 Noise().Adsr(0.08f, 0.25f, 0, 0.05f, 0.3f).HighPass(3500).LowPass(9000).Gain(0.5f).Seed(9),
                 Sine(2200).At(0.15f).Pluck(0.7f).Vibrato(5, 0.05f).Gain(0.35f),
                 Sine(3310).At(0.15f).Pluck(0.5f).Gain(0.2f), Sine(4870).At(0.15f).Pluck(0.35f).Gain(0.1f)};
         }});
    d.push_back({s::RandomShopOpen, 1, 0.65f, [](int) -> Tones {
                     // Ding-dong: E6, then C6 a third lower after 0.25 s, while the first bell
                     // still rings.
                     Tones t = Bell(1318.5f, 0, 0.8f, 1.0f);
                     Add(t, Bell(1046.5f, 0.25f, 0.9f, 0.9f));
                     return t;
                 }});
    d.push_back({s::RandomShopOpenBox, 1, 0.7f,
                 [](int) -> Tones {
                     // A creak with a fast, deep wobble comes first, a rising pop follows at 0.16
                     // s as the lid gives way, and the glitter spills out from 0.2 s.
                     Tones t = {Tri(180)
                                    .To(320, 0.15f)
                                    .Adsr(0.01f, 0.1f, 0.5f, 0.05f, 0.15f)
                                    .LowPass(1500)
                                    .Vibrato(30, 0.5f)
                                    .Gain(0.4f),
                                Sine(300).To(900, 0.05f).At(0.16f).Pluck(0.08f).Gain(0.6f)};
                     Add(t, Sparkle(0.2f, 0.04f, {2093, 2637, 3136, 2349, 2793.8f, 3520}, 0.25f));
                     return t;
                 },
                 0.08f, 0.25f, 0.2f});
    d.push_back({s::RandomShopBuyBow, 1, 0.7f, [](int) -> Tones {
                     // Ka-ching: the drawer's click, then the bell.
                     Tones t = {Noise().Pluck(0.02f).HighPass(2000).Gain(0.5f).Seed(11),
                                Noise().At(0.03f).Pluck(0.08f).LowPass(1500).Gain(0.3f).Seed(12)};
                     // Starts at 0.08 s, after the click and while the drawer's rattle is ending.
                     Add(t, Bell(2637, 0.08f, 0.6f, 0.6f));
                     return t;
                 }});
    d.push_back({s::DailyMissionClaim, 1, 0.7f,
                 [](int) -> Tones {
                     Tones t;
                     // G5, B5, D6 and G6, a G major run at 0.07 s spacing. The last note starts at
                     // 0.21 s, and the glitter waits until 0.3 so as not to cover it.
                     const std::array<float, 4> notes = {784.0f, 987.8f, 1174.7f, 1568.0f};
                     for (size_t i = 0; i < notes.size(); ++i) {
                         const float at = 0.07f * static_cast<float>(i);
                         t.push_back(Sq(notes[i]).Duty(0.25f).At(at).Pluck(0.2f).LowPass(4000).Gain(0.3f));
                         t.push_back(Sine(notes[i]).At(at).Pluck(0.35f).Gain(0.5f));
                     }
                     Add(t, Sparkle(0.3f, 0.04f, {3136, 3951, 4699}, 0.2f));
                     return t;
                 },
                 0.09f, 0.3f, 0.25f});

    // The player
    d.push_back({s::PlayerShoot, 2, 0.85f, [](int v) { return BowRelease(v ? 1.06f : 1.0f, 1.0f, 20 + v); }});
    d.push_back({s::PlayerJump, 1, 0.6f, [](int) -> Tones {
                     // Air rushing upwards carries the sound; the short rising sine adds only a
                     // hint of effort.
                     return {Whoosh(600, 3500, 0.3f, 30).Gain(0.8f),
                             Sine(260).To(420, 0.12f).Pluck(0.14f).Gain(0.3f)};
                 }});
    d.push_back({s::PlayerLand, 1, 0.8f, [](int) -> Tones {
                     // A thud and its dull impact noise start together, with a faint brighter
                     // scuff 0.02 s later.
                     return {
                         Sine(110).To(45, 0.15f).Pluck(0.18f),
                         Noise().Pluck(0.09f).LowPass(1200, 300).Gain(0.6f).Seed(31),
                         Noise().At(0.02f).Pluck(0.12f).LowPass(3000).HighPass(1500).Gain(0.15f).Seed(32)};
                 }});
    d.push_back({s::PlayerSlide, 1, 0.5f, [](int) -> Tones {
                     // Both noises share one envelope with a high sustain, because a scrape goes
                     // on where a hit would die. The second is redrawn only 3000 times a second
                     // and adds grit.
                     return {
                         Noise()
                             .Adsr(0.04f, 0.1f, 0.7f, 0.15f, 0.4f)
                             .LowPass(2500, 900)
                             .HighPass(300)
                             .Gain(0.8f)
                             .Seed(33),
                         Noise(3000).Adsr(0.04f, 0.1f, 0.7f, 0.15f, 0.4f).LowPass(1200).Gain(0.3f).Seed(34)};
                 }});
    d.push_back({s::PlayerRun, 3, 0.45f, [](int v) -> Tones {
                     // Three takes at 1, 1.08 and 1.16 times the pitch, with their own noise, keep
                     // a row of footsteps from sounding like one repeated sample. The last starts
                     // at 104.4 Hz instead of 90.
                     const float p = 1.0f + 0.08f * static_cast<float>(v);
                     return {
                         Sine(90 * p).To(55 * p, 0.05f).Pluck(0.07f),
                         Noise().Pluck(0.035f).LowPass(2200 * p, 600).HighPass(200).Gain(0.5f).Seed(40 + v)};
                 }});
    d.push_back({s::PlayerDie, 1, 0.75f, [](int) -> Tones {
                     // The voice slides down two octaves, from 440 to 110 Hz, while a short thud
                     // and a puff of noise at the start mark the blow itself.
                     return {Sq(440)
                                 .To(110, 0.9f)
                                 .Duty(0.3f)
                                 .Adsr(0.01f, 0.2f, 0.6f, 0.25f, 0.7f)
                                 .Vibrato(6, 0.4f)
                                 .LowPass(2200, 500)
                                 .Gain(0.5f),
                             Sine(90).To(40).Pluck(0.3f),
                             Noise().Pluck(0.15f).LowPass(900).Gain(0.4f).Seed(45)};
                 }});

    // Hits
    d.push_back({s::EnemyHit, 2, 0.85f, [](int v) -> Tones {
                     // An arrow going home: a dull thunk.
                     const float p = v ? 1.1f : 1.0f;
                     // The second take is 10% higher, its body falling from 209 to 77 Hz, and
                     // draws other noise, so repeated hits differ.
                     return {Sine(190 * p).To(70 * p, 0.08f).Pluck(0.12f),
                             Tri(420 * p).To(200 * p).Pluck(0.04f).Gain(0.4f),
                             Noise().Pluck(0.05f).LowPass(1800, 400).Gain(0.6f).Seed(50 + v)};
                 }});
    d.push_back({s::HeadShot, 1, 0.85f, [](int) -> Tones {
                     // The crack and the thump of the hit come first; the bell added below starts
                     // 0.02 s later and gives the shot its ring of reward.
                     Tones t = {Noise().Pluck(0.04f).HighPass(2500).Gain(0.8f).Seed(55),
                                Sine(220).To(90).Pluck(0.08f).Gain(0.6f)};
                     Add(t, Bell(1568, 0.02f, 0.45f, 0.5f));
                     return t;
                 }});

    // Props and traps
    d.push_back({s::BarrelExplosion, 1, 0.95f, [](int) { return Explosion(1.0f, 60); }});
    d.push_back(
        {s::SpikeTrapShot, 1, 0.75f, [](int) -> Tones {
             // The holder snaps, the weight clanks loose, its chain rattles.
             Tones t = {Noise().Pluck(0.02f).HighPass(3000).Gain(0.6f).Seed(61),
                        Sq(620).Pluck(0.15f).LowPass(3500).Gain(0.3f),
                        Sq(930).Pluck(0.12f).LowPass(3500).Gain(0.25f), Sine(1410).Pluck(0.3f).Gain(0.2f)};
             // Five short ticks from 0.06 to 0.24 s, evenly spaced, each with its own seed so the
             // links do not sound identical.
             for (int i = 0; i < 5; ++i)
                 t.push_back(
                     Noise().At(0.06f + 0.045f * i).Pluck(0.015f).HighPass(2500).Gain(0.25f).Seed(62 + i));
             return t;
         }});
    d.push_back({s::SpikeTrapFall, 1, 0.9f, [](int) -> Tones {
                     // The thud carries the weight, and the sines at 523, 1245 and 1870 Hz make it
                     // iron: they are not multiples of one another, and the higher ones fade
                     // sooner.
                     return {Sine(150).To(55, 0.2f).Pluck(0.3f),
                             Noise().Pluck(0.2f).LowPass(2500, 400).Gain(0.8f).Seed(70),
                             Sine(523).Pluck(0.35f).Gain(0.3f),
                             Sine(1245).Pluck(0.25f).Gain(0.2f),
                             Sine(1870).Pluck(0.2f).Gain(0.15f),
                             Noise().Pluck(0.03f).HighPass(4000).Gain(0.4f).Seed(71)};
                 }});
    d.push_back({s::WaterSplash, 1, 0.7f, [](int) -> Tones {
                     Tones t = {Noise()
                                    .Adsr(0.005f, 0.45f, 0, 0.05f, 0.45f)
                                    .LowPass(4000, 500)
                                    .HighPass(150)
                                    .Gain(0.8f)
                                    .Seed(75)};
                     // Starting pitches in no rising or falling order, so the bubbles do not form
                     // a tune.
                     const std::array<float, 5> bubbles = {420, 560, 380, 700, 500};
                     // Each bubble chirps up to 1.8 times its pitch in 0.04 s, the first from 420
                     // to 756 Hz. They start from 0.05 to 0.29 s, while the splash fades.
                     for (size_t i = 0; i < bubbles.size(); ++i)
                         t.push_back(Sine(bubbles[i])
                                         .To(bubbles[i] * 1.8f, 0.04f)
                                         .At(0.05f + 0.06f * static_cast<float>(i))
                                         .Pluck(0.05f)
                                         .Gain(0.25f));
                     return t;
                 }});

    // Enemies and the archer trap
    d.push_back({s::EnemyShootBow, 1, 0.8f, [](int) { return BowRelease(0.8f, 0.7f, 80); }});
    // The ordinary shot at weight 1; the boss's gun further down is the same sound at 1.5.
    d.push_back({s::EnemyShootGun, 1, 0.9f, [](int) { return Gunshot(1.0f, 82); }, 0.11f, 0.25f, 0.25f});
    d.push_back(
        {s::EnemyLightning, 1, 0.9f, [](int) -> Tones {
             // Lightning: a tearing crackle, then thunder rolling off.
             Tones t = {Noise(9000)
                            .To(1500, 0.4f)
                            .Adsr(0.001f, 0.35f, 0, 0.02f, 0.35f)
                            .HighPass(1500)
                            .Gain(0.7f)
                            .Seed(84),
                        Noise(400).To(80, 1.2f).Adsr(0.02f, 1.2f, 0, 0.1f, 1.2f).LowPass(500, 120).Seed(85),
                        Sine(55).To(35).Pluck(1.0f).Gain(0.6f)};
             // Squaring `i` widens the gaps: the cracks come at 0, 0.03, 0.12 and 0.27 s, dense at
             // the strike and thinning out as the thunder takes over.
             for (int i = 0; i < 4; ++i)
                 t.push_back(Noise().At(0.03f * i * i).Pluck(0.02f).HighPass(2000).Gain(0.5f).Seed(86 + i));
             return t;
         }});
    d.push_back({s::ArcherTrapShoot, 1, 0.8f, [](int) -> Tones {
                     // The trigger's click is only 6 ms long, and the bow is shifted by 0.01 s so
                     // that it follows instead of covering it. Pitch 1.5 gives a small, tight
                     // string at 294 Hz.
                     Tones t = {Sq(2000).Pluck(0.006f).Gain(0.4f)};
                     Add(t, Shifted(BowRelease(1.5f, 1.2f, 90), 0.01f));
                     return t;
                 }});

    // Bosses
    d.push_back(
        {s::BossFight, 1, 0.9f, [](int) -> Tones {
             // The fight begins: a low brass chord swelling open over a timpani hit.
             Tones t;
             // A1, E2, A2 and C3, an open A minor chord.
             for (float hz : {55.0f, 82.41f, 110.0f, 130.81f}) {
                 // Each note is played twice, the copy 0.5% sharp, so the pairs beat slowly and
                 // sound like a section of players. The filter opening from 250 to 2200 Hz makes
                 // the swell.
                 t.push_back(Saw(hz).Adsr(0.05f, 0.3f, 0.7f, 0.5f, 1.1f).LowPass(250, 2200).Gain(0.35f));
                 t.push_back(
                     Saw(hz * 1.005f).Adsr(0.05f, 0.3f, 0.7f, 0.5f, 1.1f).LowPass(250, 2200).Gain(0.35f));
             }
             // The drum, its skin noise and a long cymbal-like hiss all start with the chord and
             // are gone while it still sounds.
             t.push_back(Sine(85).To(55, 0.4f).Pluck(0.9f).Gain(0.9f));
             t.push_back(Noise().Pluck(0.2f).LowPass(700).Gain(0.4f).Seed(100));
             t.push_back(Noise().Pluck(0.8f).HighPass(5000).Gain(0.2f).Seed(101));
             return t;
         }});
    d.push_back({s::BossHit, 1, 0.9f, [](int) -> Tones {
                     // The two square tones stand at a ratio of about 1.43, which clashes on
                     // purpose and gives the hit a hard edge over the thud.
                     return {Sine(110).To(40, 0.25f).Pluck(0.3f),
                             Noise().Pluck(0.25f).LowPass(1000, 200).Gain(0.7f).Seed(102),
                             Sq(330).Pluck(0.08f).LowPass(3000).Gain(0.25f),
                             Sq(471).Pluck(0.06f).LowPass(3000).Gain(0.2f)};
                 }});
    d.push_back({s::BossDie, 1, 0.95f, [](int) -> Tones {
                     // Two blasts with a dying roar between them. The second, shorter one starts
                     // at 0.5 s and takes seeds 105 and 106, clear of the 103 and 104 used here.
                     Tones t = Explosion(1.6f, 103);
                     // The roar drops two octaves, from 220 to 55 Hz, and dulls as it goes.
                     t.push_back(Saw(220)
                                     .To(55, 1.5f)
                                     .Adsr(0.05f, 1.4f, 0, 0.2f, 1.4f)
                                     .LowPass(1500, 200)
                                     .Vibrato(7, 0.5f)
                                     .Gain(0.4f));
                     Add(t, Shifted(Explosion(1.2f, 105), 0.5f));
                     return t;
                 }});
    // Weight 1.5 makes this longer and deeper than the enemies' gun.
    d.push_back({s::BossShootGun, 1, 0.95f, [](int) { return Gunshot(1.5f, 110); }, 0.13f, 0.3f, 0.3f});

    d.push_back({s::BatBossLaugh, 1, 0.7f, [](int) -> Tones {
                     // A bat's cackle: shrill stutters, then a screech.
                     Tones t;
                     for (int i = 0; i < 5; ++i) {
                         // Each of the five cries starts 60 Hz below the one before, from 1600
                         // down to 1360, and falls by a fifth of its pitch while it lasts.
                         const float hz = 1600.0f - 60.0f * static_cast<float>(i);
                         t.push_back(Sq(hz)
                                         .Duty(0.35f)
                                         .To(hz * 0.8f)
                                         .At(0.12f * i)
                                         .Adsr(0.005f, 0.06f, 0.4f, 0.03f, 0.08f)
                                         .Vibrato(40, 1.5f)
                                         .LowPass(5000)
                                         .Gain(0.4f));
                     }
                     // Waits until 0.6 s, one more beat after the last cry at 0.48, so it closes
                     // the rhythm.
                     t.push_back(Saw(2000)
                                     .To(900, 0.4f)
                                     .At(0.6f)
                                     .Adsr(0.01f, 0.1f, 0.6f, 0.15f, 0.35f)
                                     .Vibrato(25, 1.0f)
                                     .LowPass(6000)
                                     .Gain(0.35f));
                     return t;
                 }});
    d.push_back({s::BatBossAttack, 1, 0.8f, [](int) -> Tones {
                     // The shriek joins at 0.15 s, halfway through the rush of air, and rises with
                     // it.
                     return {Whoosh(500, 5000, 0.3f, 120).Gain(0.8f),
                             Sq(1200)
                                 .To(2200, 0.2f)
                                 .At(0.15f)
                                 .Adsr(0.005f, 0.1f, 0.5f, 0.1f, 0.2f)
                                 .Vibrato(30, 1.0f)
                                 .LowPass(5000)
                                 .Gain(0.35f)};
                 }});
    d.push_back({s::BatBossHit, 1, 0.8f, [](int) -> Tones {
                     // A squeal for the creature, a low thud for the blow and a little muffled
                     // noise for the contact.
                     return {Sq(2400).To(1500, 0.12f).Pluck(0.12f).Duty(0.3f).LowPass(6000).Gain(0.4f),
                             Sine(160).To(70).Pluck(0.15f),
                             Noise().Pluck(0.06f).LowPass(1500).Gain(0.5f).Seed(121)};
                 }});

    d.push_back({s::SlamBossLaugh, 1, 0.8f, [](int) -> Tones {
                     // A giant's "ho, ho, ho".
                     Tones t;
                     // Three falling syllables, 0.28 s apart. Each has a voiced saw that sinks by
                     // 15%, a sine an octave below it for size, and a trace of breath.
                     const std::array<float, 3> pitches = {110, 104, 98};
                     for (size_t i = 0; i < pitches.size(); ++i) {
                         const float hz = pitches[i];
                         const float at = 0.28f * static_cast<float>(i);
                         t.push_back(Saw(hz)
                                         .To(hz * 0.85f, 0.22f)
                                         .At(at)
                                         .Adsr(0.02f, 0.1f, 0.6f, 0.08f, 0.2f)
                                         .LowPass(700)
                                         .Vibrato(5, 0.3f)
                                         .Gain(0.6f));
                         // Uses the same start and envelope as the saw above; if one is changed
                         // the others must follow, or the syllable falls apart.
                         t.push_back(Sine(hz / 2).At(at).Adsr(0.02f, 0.1f, 0.6f, 0.08f, 0.2f).Gain(0.5f));
                         t.push_back(Noise()
                                         .At(at)
                                         .Adsr(0.02f, 0.1f, 0.6f, 0.08f, 0.2f)
                                         .LowPass(900)
                                         .HighPass(300)
                                         .Gain(0.1f)
                                         .Seed(130 + static_cast<uint32_t>(i)));
                     }
                     return t;
                 }});
    d.push_back({s::SlamBossSlam, 1, 0.95f, [](int) -> Tones {
                     // Pitched above the stone boss's slam, with a sharp crack added on top to set
                     // the two apart.
                     Tones t = Slam(1.15f, 135);
                     t.push_back(Noise().Pluck(0.04f).HighPass(1200).LowPass(5000).Gain(0.4f).Seed(136));
                     return t;
                 }});
    d.push_back({s::SlamBossHit, 1, 0.85f, [](int) -> Tones {
                     // Wood struck.
                     return {Tri(240).To(120, 0.1f).Pluck(0.16f),
                             Noise().Pluck(0.07f).LowPass(1500).HighPass(150).Gain(0.6f).Seed(137),
                             Sine(480).Pluck(0.05f).Gain(0.3f)};
                 }});

    d.push_back(
        {s::SpiderBossFight, 1, 0.75f, [](int) -> Tones {
             // A spider's chitter over a hiss and a low growl.
             Tones t = {Noise().Adsr(0.05f, 0.2f, 0.5f, 0.2f, 0.5f).HighPass(4000).Gain(0.35f).Seed(140),
                        Saw(75).Vibrato(9, 0.5f).Adsr(0.05f, 0.2f, 0.6f, 0.2f, 0.5f).LowPass(400).Gain(0.4f)};
             // Eight ticks 0.05 s apart, alternating between gain 0.5 and 0.35, so the chatter has
             // a limping beat and not an even buzz.
             for (int i = 0; i < 8; ++i)
                 t.push_back(Noise()
                                 .At(0.05f * i)
                                 .Pluck(0.018f)
                                 .HighPass(2500)
                                 .LowPass(8000)
                                 .Gain(i % 2 ? 0.35f : 0.5f)
                                 .Seed(141 + i));
             return t;
         }});
    // The rumble is held for 0.35 s and the three layers of the burst all start at 0.35. Those
    // times belong together and have to be moved as one.
    d.push_back(
        {s::SpiderBossAttack, 1, 0.9f, [](int) -> Tones {
             // The ground rumbles, then the stinger bursts out of it.
             return {Noise(600).Adsr(0.15f, 0.1f, 0.8f, 0.1f, 0.35f).LowPass(300, 800).Gain(0.8f).Seed(150),
                     Noise().At(0.35f).Pluck(0.35f).LowPass(4000, 300).Seed(151),
                     Sine(90).At(0.35f).To(40).Pluck(0.4f),
                     Noise().At(0.35f).Pluck(0.03f).HighPass(3000).Gain(0.5f).Seed(152)};
         }});
    d.push_back({s::SpiderBossHit, 1, 0.8f, [](int) -> Tones {
                     // The slowly redrawn noise gives a wet, crunching body instead of a clean
                     // hiss.
                     return {Sine(320).To(140, 0.12f).Pluck(0.15f),
                             Noise(1200).Pluck(0.12f).LowPass(900).Gain(0.6f).Seed(153),
                             Tri(600).To(300).Pluck(0.06f).Gain(0.2f)};
                 }});

    d.push_back({s::StoneBossLaugh, 1, 0.8f, [](int) -> Tones {
                     Tones t;
                     // Lower and closer together than the other giant's laugh: four syllables from
                     // 70 down to 58 Hz, every 0.24 s.
                     const std::array<float, 4> pitches = {70, 66, 62, 58};
                     for (size_t i = 0; i < pitches.size(); ++i) {
                         const float at = 0.24f * static_cast<float>(i);
                         // A square wave under a 450 Hz low-pass leaves a hollow grunt, and the
                         // coarse noise added to it below sounds like grinding stone.
                         t.push_back(Sq(pitches[i])
                                         .Duty(0.4f)
                                         .To(pitches[i] * 0.9f)
                                         .At(at)
                                         .Adsr(0.02f, 0.1f, 0.6f, 0.06f, 0.18f)
                                         .LowPass(450)
                                         .Gain(0.7f));
                         t.push_back(Noise(300)
                                         .At(at)
                                         .Adsr(0.02f, 0.1f, 0.6f, 0.06f, 0.18f)
                                         .LowPass(700)
                                         .Gain(0.3f)
                                         .Seed(160 + static_cast<uint32_t>(i)));
                     }
                     return t;
                 }});
    d.push_back({s::StoneBossThrow, 1, 0.8f, [](int) -> Tones {
                     // The low high-pass of 80 Hz keeps weight in the sweep, and a short grunt at
                     // its start marks the effort of the throw.
                     return {Whoosh(300, 2500, 0.45f, 165).HighPass(80).Gain(0.9f),
                             Saw(110).To(80).Adsr(0.02f, 0.15f, 0.3f, 0.1f, 0.2f).LowPass(600).Gain(0.4f)};
                 }});
    // The family's reference slam, at pitch 1.
    d.push_back({s::StoneBossSlam, 1, 0.95f, [](int) { return Slam(1.0f, 170); }});
    d.push_back({s::StoneBossSlam2, 1, 0.95f, [](int) -> Tones {
                     // Both hands: a lighter slam, then the heavy one.
                     Tones t = Slam(1.2f, 180);
                     // Only the first slam is in the list at this point, so it alone is softened.
                     // The second is added afterwards at full gain, lower in pitch at 0.9, and
                     // 0.22 s later.
                     for (Tone& tone : t) tone.gain *= 0.6f;
                     Add(t, Shifted(Slam(0.9f, 190), 0.22f));
                     return t;
                 }});
    d.push_back({s::StoneBossHit, 1, 0.8f, [](int) { return StoneCrack(1.0f, 200); }});

    d.push_back(
        {s::FlyingStoneBossFight, 1, 0.85f, [](int) -> Tones {
             // Two growls a fifth apart, at 82 and 123 Hz, waver at different rates so they never
             // lock into a steady tone. The filter opens as they swell, over a bed of coarse
             // rumble.
             return {
                 Saw(82).Vibrato(6, 0.6f).Adsr(0.1f, 0.3f, 0.7f, 0.4f, 1.0f).LowPass(300, 1400).Gain(0.6f),
                 Saw(123).Vibrato(5, 0.5f).Adsr(0.1f, 0.3f, 0.7f, 0.4f, 1.0f).LowPass(300, 1400).Gain(0.35f),
                 Noise(500).Adsr(0.2f, 0.4f, 0.6f, 0.4f, 1.0f).LowPass(400).Gain(0.5f).Seed(210)};
         }});
    // The square stays an octave above the saw, 300 to 1400 Hz over 150 to 700. Both glides and
    // the sweep of air run for the same 0.9 s, so the tension peaks in all of them together.
    d.push_back({s::FlyingStoneBossAttack1, 1, 0.75f, [](int) -> Tones {
                     // Charging up.
                     return {Saw(150)
                                 .To(700, 0.9f)
                                 .Adsr(0.05f, 0.2f, 0.8f, 0.1f, 0.9f)
                                 .LowPass(600, 4000)
                                 .Vibrato(8, 0.3f)
                                 .Gain(0.5f),
                             Sq(300)
                                 .To(1400, 0.9f)
                                 .Duty(0.3f)
                                 .Adsr(0.05f, 0.2f, 0.8f, 0.1f, 0.9f)
                                 .LowPass(3000)
                                 .Gain(0.2f),
                             Whoosh(300, 4000, 0.9f, 211).Gain(0.4f)};
                 }});
    // The rush lasts 0.25 s and the impact layers start at 0.25, so it ends in the blow. Changing
    // one of these times means changing the others.
    d.push_back({s::FlyingStoneBossAttack2, 1, 0.85f, [](int) -> Tones {
                     return {Whoosh(400, 3500, 0.25f, 212).Gain(0.8f), Sine(90).At(0.25f).To(40).Pluck(0.3f),
                             Noise().At(0.25f).Pluck(0.2f).LowPass(1200).Gain(0.6f).Seed(213)};
                 }});
    // Lighter than the other stone boss's throw: the sweep is shorter and begins higher, and its
    // low end is cut at 150 Hz.
    d.push_back({s::FlyingStoneBossThrow, 1, 0.75f, [](int) -> Tones {
                     return {Whoosh(500, 3000, 0.3f, 214).HighPass(150).Gain(0.8f),
                             Tri(200).To(120).Pluck(0.15f).Gain(0.3f)};
                 }});
    // Same crack as StoneBossHit, 20% higher and with its own noise seeds.
    d.push_back({s::FlyingStoneBossHit, 1, 0.8f, [](int) { return StoneCrack(1.2f, 215); }});
    return d;
}

}  // namespace

const std::vector<SoundDesign>& SoundDesigns() {
    // A function-local static is initialised on the first call and only once, so the returned
    // reference stays valid for the rest of the program. The entries hold functions, and no tones
    // are built until one is called.
    static const std::vector<SoundDesign> designs = MakeDesigns();
    return designs;
}

}  // namespace slowshot
