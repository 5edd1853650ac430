// The game's clips are described at once and made only when a device needs them.
#include <gtest/gtest.h>

#include "audio_manager_fixture.h"
#include "common/sound_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "fx/game_sound_bank.h"

namespace {

// A length is promised before the clip is made; a wrong one would cut a sound short or let the
// quiet backend's bookkeeping drift from what a device plays.
TEST(GameSoundBankTest, EveryClipMakesTheLengthItPromised) {
    const engine::SoundBank bank = slowshot::DescribeGameSounds();
    ASSERT_GT(bank.size(), 60u);
    for (const auto& name : bank.names()) {
        SCOPED_TRACE(name);
        const auto clip = bank.Get(name);
        EXPECT_FALSE(clip->ready());
        EXPECT_GT(clip->frames(), 0u);
        engine::ScopedLogCapture log;
        EXPECT_EQ(clip->samples().size(), clip->frames());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

using QuietAudioTest = audio_testing::AudioManagerTest;

// Headless runs and tests play through the quiet backend: it hears every name and length, and
// not one sample is made.
TEST_F(QuietAudioTest, NoClipIsMadeWhenNothingPlaysThem) {
    const engine::SoundBank bank = slowshot::DescribeGameSounds();
    manager = &engine::GameObject::Create("AudioManager")
                   .AddComponent<slowshot::AudioManager>(slowshot::GameAudioCatalogue(bank));
    Step(30);
    manager->PlayMusic(slowshot::musics::Boss);
    manager->PlaySound(slowshot::sounds::ButtonClick);
    Step(30);
    EXPECT_EQ(audio->ClipName(audio->music()), "Nhac_Boss");
    EXPECT_FLOAT_EQ(audio->ClipLength(audio->music()), bank.Get("Nhac_Boss")->length());
    ASSERT_FALSE(audio->startedSounds().empty());
    EXPECT_EQ(audio->clipCount(), bank.size());
    for (const auto& name : bank.names()) EXPECT_FALSE(bank.Get(name)->ready()) << name;
}

}  // namespace
