/*
 * Drives the audio manager against a recording backend: the tests play sounds and music by name,
 * step frames, and read back which clips were started, the volumes and whether output is paused.
 * Wake comes before any use of the manager, and a setting that must hold from the start is written
 * ahead of it. mixBuffer lists the names played in the current window and empties as frames pass,
 * so a test that repeats a name has to step frames in between. Later tests switch the output off
 * and on, install the manager as a service, and swap the backend under it.
 */
#include <gtest/gtest.h>

#include "audio_manager_fixture.h"
#include "common/interface_handle.h"
#include "common/services/services.h"
#include "engine/core/log.h"

namespace {

using audio_testing::AudioManagerTest;

class AudioManagerSoundTest : public AudioManagerTest {
protected:
    /// Steps until the window lets names start again; returns the frames taken.
    int StepUntilWindowClears() {
        // The limit of 50 frames turns a window that never clears into -1 instead of an endless
        // loop. The check follows the step, so a window that clears on the very next frame returns
        // 1.
        for (int i = 1; i <= 50; ++i) {
            Step();
            if (manager->mixBuffer().empty()) return i;
        }
        return -1;
    }
};

TEST_F(AudioManagerSoundTest, SameNameStartsOncePerWindowOtherNamesAlongside) {
    Wake();
    manager->PlaySound("Button_Click");
    manager->PlaySound("Button_Click");
    manager->PlaySound("Enemy_Hit");
    EXPECT_EQ(Started("click"), 1u);
    // Enemy_Hit has two clips and either may be picked, so only the sum of both counts is fixed.
    EXPECT_EQ(Started("hit-1") + Started("hit-2"), 1u);
    EXPECT_EQ(manager->mixBuffer(), (std::vector<std::string>{"Button_Click", "Enemy_Hit"}));

    Step();  // 1/64 s: still inside the 0.02 s window
    manager->PlaySound("Button_Click");
    EXPECT_EQ(Started("click"), 1u);

    // The first step reached 0.015625 s; the next reaches 0.03125 s, past the 0.02 s window, so
    // exactly one more frame is needed.
    EXPECT_EQ(StepUntilWindowClears(), 1);
    manager->PlaySound("Button_Click");
    EXPECT_EQ(Started("click"), 2u);
}

TEST_F(AudioManagerSoundTest, WindowClearsOnUnscaledTimeWhenPaused) {
    // With a time scale of 0 scaled time stands still. A window counted on it would never clear,
    // and the helper would return -1.
    engine::Time::SetTimeScale(0.0f);
    Wake();
    manager->PlaySound("Button_Click");
    EXPECT_GT(StepUntilWindowClears(), 0);
    manager->PlaySound("Button_Click");
    EXPECT_EQ(Started("click"), 2u);
}

TEST_F(AudioManagerSoundTest, ZeroSoundVolumeStartsNothingAndRecordsNothing) {
    engine::Preferences::Store().SetFloat("SFX Volume", 0.0f);
    Wake();
    manager->PlaySound("Button_Click");
    EXPECT_TRUE(audio->startedSounds().empty());
    // A silent play must not leave its name behind. No frame is stepped before the play at full
    // volume below, so a recorded name would block that one too.
    EXPECT_TRUE(manager->mixBuffer().empty());

    manager->ChangeSFXVolume(1.0f);
    manager->PlaySound("Button_Click");
    EXPECT_EQ(Started("click"), 1u);
    EXPECT_EQ(audio->soundVolume(), 1.0f);
}

TEST_F(AudioManagerSoundTest, UnknownOrEmptySoundsAreLoggedOnceAndPlayNothing) {
    Wake();
    engine::ScopedLogCapture log;
    for (int i = 0; i < 3; ++i) {
        manager->PlaySound("No_Such_Sound");
        manager->PlaySound("Hollow");
        manager->PlaySound("button_click");  // names match case and all
    }
    EXPECT_TRUE(audio->startedSounds().empty());
    EXPECT_TRUE(manager->mixBuffer().empty());
    // Nine calls give three lines, one for each bad name, however often it is asked for.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.Contains("No_Such_Sound"));
    EXPECT_TRUE(log.Contains("Hollow"));
    // Hollow is a known sound without clips, while button_click is not found at all; both end in
    // silence by different routes.
    EXPECT_EQ(manager->GetSoundByName("Hollow")->clips.size(), 0u);
    EXPECT_EQ(manager->GetSoundByName("button_click"), nullptr);
    EXPECT_NE(manager->GetMusicByName("Nhac_Boss"), nullptr);
}

TEST_F(AudioManagerSoundTest, EitherClipOfASoundMayBeChosen) {
    Wake();
    for (int i = 0; i < 30; ++i) {
        manager->PlaySound("Enemy_Hit");
        // Without clearing the window, later rounds would be refused as repeats and the total
        // would fall short of 30.
        StepUntilWindowClears();
    }
    EXPECT_EQ(Started("hit-1") + Started("hit-2"), 30u);
    // With even odds each clip would start about 15 times in 30, so asking for more than 5 leaves
    // wide room for chance.
    EXPECT_GT(Started("hit-1"), 5u);
    EXPECT_GT(Started("hit-2"), 5u);
}

TEST_F(AudioManagerSoundTest, VideoMutesEverythingWhileBookkeepingGoesOn) {
    Wake();
    Step(30);
    manager->OnDisableAudio();
    EXPECT_TRUE(audio->paused());

    manager->PlaySound("Button_Click");
    EXPECT_EQ(Started("click"), 0u);
    // The name enters the window although nothing was started, unlike a play at zero volume.
    EXPECT_EQ(manager->mixBuffer(), std::vector<std::string>{"Button_Click"});
    manager->PlayMusic("Nhac_Nen");
    Step(60);
    EXPECT_EQ(manager->currentMusic(), "Nhac_Nen");
    EXPECT_EQ(manager->musicClip()->name(), "nen");
    EXPECT_EQ(audio->musicPosition(), 0.0f);  // the new track waits, silent, at its start

    manager->OnEnableAudio();
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(MusicName(), "nen");
    Step();
    EXPECT_GT(audio->musicPosition(), 0.0f);
    // The 60 frames above have long emptied the window, so the click held back earlier does not
    // block this one.
    manager->PlaySound("Button_Click");
    EXPECT_EQ(Started("click"), 1u);
}

TEST_F(AudioManagerSoundTest, AClipPlaysAloneWhileTheGameStaysSilent) {
    Wake();
    Step(30);
    const slowshot::ClipRef jingle = audio_testing::MakeClip("jingle", 1.0f);
    manager->PlaySound("Button_Click");  // still sounding when the audio goes off
    manager->OnDisableAudio();
    manager->PlayAlone(jingle);
    // The output has to run for the jingle to be heard, so the game's silence now rests on a music
    // volume of 0 and on refusing new sounds, not on the pause.
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(audio->musicVolume(), 0.0f);
    ASSERT_EQ(audio->activeSounds().size(), 1u);  // the held click ended, the jingle sounds
    EXPECT_EQ(audio->ClipName(audio->activeSounds()[0].clip), "jingle");

    // An empty window rules out the repeat check as the reason Enemy_Hit stays silent.
    StepUntilWindowClears();
    manager->PlaySound("Enemy_Hit");
    manager->PlayMusic("Nhac_Nen");
    Step(60);  // the cross-fade sets the music volume each frame
    EXPECT_EQ(Started("hit-1") + Started("hit-2"), 0u);
    EXPECT_EQ(audio->musicVolume(), 0.0f);

    manager->OnEnableAudio();
    // The manager's own music level kept moving while the backend was held at 0; enabling passes
    // the current level on.
    EXPECT_FLOAT_EQ(audio->musicVolume(), manager->musicSourceVolume());
    EXPECT_GT(audio->musicVolume(), 0.0f);
    EXPECT_EQ(MusicName(), "nen");
}

TEST_F(AudioManagerSoundTest, AClipAloneWithTheAudioOnIsASoundLikeAnyOther) {
    Wake();
    Step(30);
    manager->PlayAlone(audio_testing::MakeClip("jingle", 1.0f));
    EXPECT_EQ(Started("jingle"), 1u);
    EXPECT_FLOAT_EQ(audio->musicVolume(), manager->musicSourceVolume());
    // No frame has passed, so the one-second jingle has not run out, yet disabling still pauses
    // the output. Playing a clip alone with the audio on must not leave the output marked as in
    // use by it.
    manager->OnDisableAudio();
    EXPECT_TRUE(audio->paused());
}

TEST_F(AudioManagerSoundTest, PausedOutputHoldsTheMusicWhereItStands) {
    Wake();
    Step(30);
    manager->OnDisableAudio();
    const float position = audio->musicPosition();
    Step(30);
    EXPECT_EQ(audio->musicPosition(), position);
    manager->OnEnableAudio();
    Step();
    EXPECT_GT(audio->musicPosition(), position);
}

TEST_F(AudioManagerSoundTest, InstalledItIsTheGamesAudioWhileItLives) {
    Wake();
    slowshot::Services services;
    services.Install(slowshot::InterfaceHandle<slowshot::IAudio>(*manager));
    EXPECT_EQ(&services.audio(), manager);
    services.audio().PlaySound("Button_Click");
    EXPECT_EQ(Started("click"), 1u);
    engine::Destroy(manager->gameObject());
    // The step lets the destruction take effect before the service is asked again.
    Step();
    EXPECT_FALSE(services.IsInstalled<slowshot::IAudio>());
    services.audio().PlaySound("Enemy_Hit");  // the stand-in: silence
    // The count stays at the one click from before, so the call after destruction never reached
    // the backend.
    EXPECT_EQ(audio->startedSounds().size(), 1u);
}

TEST_F(AudioManagerSoundTest, ANewBackendGetsEveryClipAndTheSettings) {
    Wake();
    manager->ChangeSFXVolume(0.5f);
    auto fresh = std::make_unique<engine::NullAudioBackend>();
    engine::NullAudioBackend* next = fresh.get();
    // Holding on to the former backend keeps the fixture's audio pointer valid until it is moved
    // to the new one at the end.
    auto old = engine::Audio::Install(std::move(fresh));
    // Nothing tells the manager about the swap; the clips and the volume must have reached the new
    // backend by the time this play is done.
    manager->PlaySound("Button_Click");
    EXPECT_EQ(next->clipCount(), 7u);  // every clip of the tiny catalogue
    EXPECT_EQ(next->soundVolume(), 0.5f);
    ASSERT_EQ(next->startedSounds().size(), 1u);
    EXPECT_EQ(next->ClipName(next->startedSounds()[0].clip), "click");
    audio = next;
}

}  // namespace
