#include <gtest/gtest.h>
#include <set>

#include "audio_manager_fixture.h"
#include "engine/core/log.h"

namespace {

using audio_testing::AudioManagerTest;
constexpr float kFrame = 1.0f / 64.0f;  // the fixture's frame: fade steps come out exact

class AudioManagerMusicTest : public AudioManagerTest {
protected:
    /// Steps until the music volume is full again; returns the frames taken.
    int StepUntilFull(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (manager->musicSourceVolume() == 1.0f) return i;
        }
        return -1;
    }
};

TEST_F(AudioManagerMusicTest, StartUpPlaysTheMenuMusicFadingInFromSilence) {
    Wake();
    EXPECT_EQ(manager->currentMusic(), "Nhac_Menu");
    EXPECT_EQ(MusicName(), "menu");  // no clip before: no fade-out, the new one starts at once
    EXPECT_TRUE(audio->musicLooping());
    EXPECT_EQ(manager->musicSourceVolume(), 0.0f);
    EXPECT_EQ(StepUntilFull(), 20);  // 0.3 s at 1/64 s a frame
    EXPECT_EQ(audio->musicVolume(), 1.0f);
}

TEST_F(AudioManagerMusicTest, FadesRunOnUnscaledTimeWhenTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    Wake();
    for (int frame = 1; frame <= 19; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(manager->musicSourceVolume(), static_cast<float>(frame) * kFrame)
            << "frame " << frame;
    }
    Step();
    EXPECT_EQ(manager->musicSourceVolume(), 1.0f);
}

TEST_F(AudioManagerMusicTest, SwitchingTracksFadesOutThenIn) {
    engine::Time::SetTimeScale(0.2f);  // slow motion does not slow the fade
    Wake();
    StepUntilFull();
    manager->PlayMusic("Nhac_Nen");
    EXPECT_FLOAT_EQ(manager->musicSourceVolume(), 0.1f);  // drops at once to a tenth
    for (int frame = 1; frame <= 6; ++frame) {
        Step();
        EXPECT_EQ(MusicName(), "menu");
        EXPECT_FLOAT_EQ(manager->musicSourceVolume(), 0.1f - static_cast<float>(frame) * kFrame);
    }
    Step();  // 0.1 s gone: the new track starts silent
    EXPECT_EQ(MusicName(), "nen");
    EXPECT_EQ(audio->musicPosition(), 0.0f);
    EXPECT_EQ(manager->musicSourceVolume(), 0.0f);
    EXPECT_EQ(StepUntilFull(), 20);
    EXPECT_EQ(manager->currentMusic(), "Nhac_Nen");
}

TEST_F(AudioManagerMusicTest, AskingForTheCurrentTrackDoesNothingEvenMidFade) {
    Wake();
    StepUntilFull();
    manager->PlayMusic("Nhac_Menu");
    Step(3);
    EXPECT_EQ(manager->musicSourceVolume(), 1.0f);

    manager->PlayMusic("Nhac_Nen");
    Step(3);
    manager->PlayMusic("Nhac_Nen");  // a second fade would jump back to a tenth
    EXPECT_FLOAT_EQ(manager->musicSourceVolume(), 0.1f - 3 * kFrame);
    Step();
    EXPECT_FLOAT_EQ(manager->musicSourceVolume(), 0.1f - 4 * kFrame);
}

TEST_F(AudioManagerMusicTest, UnknownTrackBecomesCurrentButTheMusicPlaysOn) {
    Wake();
    StepUntilFull();
    engine::ScopedLogCapture log;
    manager->PlayMusic("No_Such_Track");
    manager->PlayMusic("Silent_Track");
    Step(30);
    EXPECT_EQ(manager->currentMusic(), "Silent_Track");
    EXPECT_EQ(MusicName(), "menu");
    EXPECT_EQ(manager->musicSourceVolume(), 1.0f);
    EXPECT_TRUE(log.Contains("No_Such_Track"));
    EXPECT_TRUE(log.Contains("Silent_Track"));

    // Back to the old track: a cross-fade on the same clip, which plays on where it stands.
    const float position = audio->musicPosition();
    manager->PlayMusic("Nhac_Menu");
    EXPECT_FLOAT_EQ(manager->musicSourceVolume(), 0.1f);
    EXPECT_EQ(StepUntilFull(), 27);  // 7 frames out, 20 in
    EXPECT_EQ(MusicName(), "menu");
    EXPECT_GT(audio->musicPosition(), position);
}

TEST_F(AudioManagerMusicTest, ZeroMusicVolumeStartsNoStreamUntilTurnedUp) {
    engine::Preferences::Store().SetFloat("Music Volume", 0.0f);
    Wake();
    Step(30);
    EXPECT_EQ(manager->currentMusic(), "Nhac_Menu");
    ASSERT_NE(manager->musicClip(), nullptr);
    EXPECT_EQ(audio->music(), 0);

    manager->ChangeMusicVolume(1.0f);
    EXPECT_EQ(MusicName(), "menu");
    EXPECT_EQ(audio->musicVolume(), 1.0f);

    manager->ChangeMusicVolume(0.0f);  // a stream already on goes on, silent
    EXPECT_EQ(MusicName(), "menu");
    EXPECT_EQ(audio->musicVolume(), 0.0f);
}

TEST_F(AudioManagerMusicTest, VolumeGlidesAtThreePerSecondThenIsStored) {
    Wake();
    StepUntilFull();
    manager->ChangeMusicVolumeTo(0.4f);
    EXPECT_FLOAT_EQ(manager->musicSourceVolume(), 1.0f - 3 * kFrame);
    int frames = 0;
    while (engine::Preferences::Store().GetFloat("Music Volume", -1) != 0.4f && frames < 100) {
        EXPECT_FLOAT_EQ(engine::Preferences::Store().GetFloat("Music Volume", -1), 1.0f);
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 13);  // 0.6 / (3/64), rounded up
    EXPECT_FLOAT_EQ(manager->musicSourceVolume(), 0.4f);

    manager->ChangeMusicVolume(0.0f);
    manager->ChangeMusicVolumeTo(1.0f);  // nothing while the music is off
    Step(40);
    EXPECT_EQ(manager->musicVolume(), 0.0f);
    EXPECT_EQ(manager->musicSourceVolume(), 0.0f);
}

TEST_F(AudioManagerMusicTest, EitherBossClipMayBeChosen) {
    Wake();
    std::set<std::string> heard;
    for (int i = 0; i < 30 && heard.size() < 2; ++i) {
        manager->PlayMusic(i % 2 ? "Nhac_Menu" : "Nhac_Boss");
        Step(30);
        if (MusicName() != "menu") heard.insert(MusicName());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"boss-a", "boss-b"}));
}

TEST_F(AudioManagerMusicTest, DestroyedManagerStopsItsMusic) {
    Wake();
    StepUntilFull();
    engine::Destroy(manager->gameObject());
    Step();
    EXPECT_EQ(audio->music(), 0);
}

}  // namespace
