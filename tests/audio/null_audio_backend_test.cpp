/*
 * Runs the silent audio backend through its bookkeeping: clip ids, music position, running sounds,
 * pause and volume. Time moves only when a test calls Advance, so each position and ending can be
 * worked out by hand. The fixture loads a two-second song and a half-second shot that the tests
 * share. The last test leaves the fixture aside and swaps the program-wide backend.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/backend_null_audio.h"

namespace {

// At 100 samples a second, 0.5 s becomes 50 promised frames, and the backend has to work from that
// number alone.
std::shared_ptr<const engine::AudioClip> Clip(std::string name, float seconds) {
    // Never made: the null backend must not need the samples.
    return std::make_shared<const engine::AudioClip>(std::move(name), 100, static_cast<size_t>(seconds * 100),
                                                     [] { return std::vector<int16_t>{}; });
}

class NullAudioBackendTest : public ::testing::Test {
protected:
    // Must stay above the two ids: members are initialised in order of declaration, and both ids
    // come from calls on this object.
    engine::NullAudioBackend audio;
    engine::AudioClipId song = audio.LoadClip(Clip("song", 2.0f));
    engine::AudioClipId shot = audio.LoadClip(Clip("shot", 0.5f));
};

TEST_F(NullAudioBackendTest, LoadedClipsGetTheirOwnIds) {
    EXPECT_NE(song, shot);
    EXPECT_EQ(audio.ClipName(shot), "shot");
    EXPECT_FLOAT_EQ(audio.ClipLength(song), 2.0f);
    // 0 is the id for "no clip", and music() below returns it too when nothing plays.
    EXPECT_EQ(audio.ClipName(0), "");
    EXPECT_EQ(audio.clipCount(), 2u);
}

TEST_F(NullAudioBackendTest, LoopingMusicWrapsAndOneShotMusicEnds) {
    audio.PlayMusic(song, true);
    audio.Advance(1.5f);
    EXPECT_FLOAT_EQ(audio.musicPosition(), 1.5f);
    // 1.5 + 1.0 = 2.5 s runs past the 2 s song, so a looping song carries on at 0.5 s.
    audio.Advance(1.0f);
    EXPECT_EQ(audio.music(), song);
    EXPECT_NEAR(audio.musicPosition(), 0.5f, 1e-5f);

    audio.PlayMusic(song, false);
    EXPECT_EQ(audio.musicPosition(), 0.0f);
    audio.Advance(2.5f);
    EXPECT_EQ(audio.music(), 0);

    audio.PlayMusic(song, true);
    audio.StopMusic();
    EXPECT_EQ(audio.music(), 0);
}

TEST_F(NullAudioBackendTest, SoundsOverlapAndEndAfterTheirLength) {
    audio.PlaySound(shot, 0.5f);
    audio.Advance(0.25f);
    audio.PlaySound(shot, 1.0f);
    EXPECT_EQ(audio.activeSounds().size(), 2u);
    // The first shot is now 0.25 + 0.3 = 0.55 s old and past its 0.5 s; the second is 0.3 s old.
    // The volume of 1.0 tells which one is left.
    audio.Advance(0.3f);
    ASSERT_EQ(audio.activeSounds().size(), 1u);
    EXPECT_FLOAT_EQ(audio.activeSounds()[0].volume, 1.0f);
    audio.Advance(0.3f);
    EXPECT_TRUE(audio.activeSounds().empty());
    // Sounds that have ended stay in this record, unlike in activeSounds().
    EXPECT_EQ(audio.startedSounds().size(), 2u);
}

TEST_F(NullAudioBackendTest, PauseHoldsPositionsAndDropsNewSounds) {
    audio.PlayMusic(song, true);
    audio.PlaySound(shot, 1.0f);
    audio.SetPaused(true);
    audio.Advance(1.0f);
    // A sound asked for during a pause is dropped, not kept for later: it appears neither among
    // the active sounds nor in the record of started ones.
    audio.PlaySound(shot, 1.0f);
    EXPECT_EQ(audio.musicPosition(), 0.0f);
    EXPECT_EQ(audio.activeSounds().size(), 1u);
    EXPECT_EQ(audio.startedSounds().size(), 1u);
    audio.SetPaused(false);
    audio.Advance(0.1f);
    EXPECT_FLOAT_EQ(audio.musicPosition(), 0.1f);
}

// The stop comes during the pause, so the paused shot must not return on resume, while the song
// moves on from where it stood.
TEST_F(NullAudioBackendTest, StopSoundsEndsPausedSoundsAndLeavesTheMusic) {
    audio.PlayMusic(song, true);
    audio.PlaySound(shot, 1.0f);
    audio.SetPaused(true);
    audio.StopSounds();
    audio.SetPaused(false);
    audio.Advance(0.1f);
    EXPECT_TRUE(audio.activeSounds().empty());
    EXPECT_EQ(audio.music(), song);
    EXPECT_FLOAT_EQ(audio.musicPosition(), 0.1f);
    audio.PlaySound(shot, 1.0f);
    EXPECT_EQ(audio.activeSounds().size(), 1u);
}

TEST_F(NullAudioBackendTest, VolumesAreClampedAndUnknownClipsIgnored) {
    struct Case {
        const char* name;
        float in, out;
    };
    // NaN needs a row of its own because every ordered comparison with it is false, so a plain
    // clamp may let it through. It has to come out as 0.
    for (const Case& c : {Case{"inside", 0.3f, 0.3f}, Case{"above", 2.0f, 1.0f}, Case{"below", -1.0f, 0.0f},
                          Case{"not a number", NAN, 0.0f}}) {
        SCOPED_TRACE(c.name);
        audio.SetMusicVolume(c.in);
        audio.SetSoundVolume(c.in);
        EXPECT_EQ(audio.musicVolume(), c.out);
        EXPECT_EQ(audio.soundVolume(), c.out);
    }
    audio.PlaySound(99, 1.0f);
    audio.PlayMusic(-3, true);
    EXPECT_TRUE(audio.startedSounds().empty());
    EXPECT_EQ(audio.music(), 0);
}

// Install hands back the backend it replaces. Installing null does not leave the program without
// one: Backend() then returns another, inaudible object.
TEST(AudioTest, InstallReplacesTheBackendAndBumpsTheGeneration) {
    const uint64_t before = engine::Audio::generation();
    auto mine = std::make_unique<engine::NullAudioBackend>();
    engine::NullAudioBackend* raw = mine.get();
    engine::Audio::Install(std::move(mine));
    EXPECT_EQ(&engine::Audio::Backend(), raw);
    EXPECT_GT(engine::Audio::generation(), before);
    auto previous = engine::Audio::Install(nullptr);
    EXPECT_EQ(previous.get(), raw);
    // A fair comparison only because `previous` still owns the old backend, so its address cannot
    // have been used again.
    EXPECT_NE(&engine::Audio::Backend(), raw);
    EXPECT_FALSE(engine::Audio::Backend().audible());
}

}  // namespace
