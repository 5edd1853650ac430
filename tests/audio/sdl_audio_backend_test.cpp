#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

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

std::shared_ptr<const engine::AudioClip> Tone(float seconds, int rate = 44100) {
    std::vector<int16_t> samples;
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i)
        samples.push_back(i % 100 < 50 ? 16384 : -16384);
    return std::make_shared<const engine::AudioClip>("tone", rate, std::move(samples));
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
    EXPECT_EQ(
        audio->LoadClip(std::make_shared<const engine::AudioClip>("silent", 44100, std::vector<int16_t>{})),
        0);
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

// A loop takes a while to make: asking for it must not hold the game up, and it plays once made.
TEST_F(SdlAudioBackendTest, MusicNotMadeYetStartsOnceItIsWithoutHoldingTheCaller) {
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    auto lazy = [&](std::string name, bool waits) {
        return std::make_shared<const engine::AudioClip>(std::move(name), 44100, 4410, [open, waits] {
            if (waits) open.wait();
            return std::vector<int16_t>(4410, 1000);
        });
    };
    const auto music = lazy("music", true);
    const auto sound = lazy("sound", false);
    const engine::AudioClipId musicId = audio->LoadClip(music);
    const engine::AudioClipId soundId = audio->LoadClip(sound);
    audio->PlayMusic(musicId, true);  // would never return if it waited for the gate
    audio->PlaySound(soundId, 1.0f);  // a sound is made on the spot when it must be
    EXPECT_TRUE(sound->ready());
    EXPECT_FALSE(music->ready());
    EXPECT_FALSE(audio->clipsMade());
    gate.set_value();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!audio->clipsMade() && std::chrono::steady_clock::now() < until) {
        audio->Advance(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(audio->clipsMade());
    EXPECT_TRUE(music->ready());
    audio->Advance(0.01f);  // starts the music
    audio->StopMusic();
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
