#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/backend_sdl_audio.h"
#include "engine/core/log.h"

namespace {

// A real SDL_mixer device on SDL's dummy driver: nothing is heard, everything else runs.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        audio = engine::SdlAudioBackend::Create(&error);
        if (!audio) GTEST_SKIP() << "no audio device here: " << error;
    }
    std::unique_ptr<engine::SdlAudioBackend> audio;
};

engine::AudioClip Tone(float seconds, int rate = 44100) {
    engine::AudioClip clip{"tone", rate, {}};
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i)
        clip.samples.push_back(i % 100 < 50 ? 0.5f : -0.5f);
    return clip;
}

TEST_F(SdlAudioBackendTest, LoadsClipsAndPlaysThemThroughPauses) {
    EXPECT_TRUE(audio->audible());
    const engine::AudioClipId music = audio->LoadClip(Tone(0.5f));
    const engine::AudioClipId sound = audio->LoadClip(Tone(0.1f, 22050));  // resampled
    EXPECT_EQ(music, 1);
    EXPECT_EQ(sound, 2);
    audio->SetMusicVolume(0.5f);
    audio->PlayMusic(music, true);
    for (int i = 0; i < 40; ++i) audio->PlaySound(sound, 0.8f);  // more than there are channels
    audio->SetSoundVolume(0.3f);
    audio->SetPaused(true);
    audio->PlayMusic(music, false);  // waits for the resume
    audio->SetPaused(false);
    audio->StopSounds();
    audio->StopMusic();
    audio->PlaySound(0, 1.0f);
    audio->PlayMusic(99, true);
}

TEST_F(SdlAudioBackendTest, RefusesEmptyClipsAndASecondDevice) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(audio->LoadClip({"silent", 44100, {}}), 0);
    EXPECT_TRUE(log.Contains("'silent' has no samples"));
    std::string error;
    EXPECT_EQ(engine::SdlAudioBackend::Create(&error), nullptr);
    EXPECT_NE(error.find("already open"), std::string::npos);
}

TEST_F(SdlAudioBackendTest, OpensAgainOnceClosed) {
    audio.reset();
    std::string error;
    audio = engine::SdlAudioBackend::Create(&error);
    EXPECT_NE(audio, nullptr) << error;
}

// Probing a real driver on a machine without a sound card makes libasound print its errors; the
// game's own "no sound" line must be the only thing a player reads. Where a card exists the probe
// opens it, and stderr stays just as empty.
TEST(SdlAudioProbeTest, ARealDriverSaysNothingOnStderrWhileProbing) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::string error;
    testing::internal::CaptureStderr();
    auto audio = engine::SdlAudioBackend::Create(&error);
    const std::string written = testing::internal::GetCapturedStderr();
    const bool opened = audio != nullptr;
    audio.reset();
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(written, "") << "probe result: " << (opened ? "open" : error);
}

}  // namespace
