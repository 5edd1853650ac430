/*
 * Covers the bank that keeps clips by name: what it finds, what it refuses, and who keeps a clip
 * alive.
 */
#include <gtest/gtest.h>

#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"

namespace {

// At 1000 samples a second, 500 samples last 0.5 s, which makes the lengths below easy to add up.
engine::AudioClip Clip(std::string name, size_t samples) {
    return {std::move(name), 1000, std::vector<int16_t>(samples, 8192)};
}

TEST(SoundBankTest, FindsClipsByExactName) {
    engine::SoundBank bank;
    EXPECT_TRUE(bank.Add(Clip("Bom_No", 500)));
    EXPECT_TRUE(bank.Add(Clip("Get_Coin", 250)));
    ASSERT_NE(bank.Get("Bom_No"), nullptr);
    EXPECT_FLOAT_EQ(bank.Get("Bom_No")->length(), 0.5f);
    // Neither another case nor the first part of a name counts as a match.
    EXPECT_EQ(bank.Get("bom_no"), nullptr);
    EXPECT_FALSE(bank.Contains("Bom"));
    EXPECT_EQ(bank.names(), (std::vector<std::string>{"Bom_No", "Get_Coin"}));
    EXPECT_DOUBLE_EQ(bank.totalLength(), 0.75);
}

TEST(SoundBankTest, RefusesDuplicateAndNamelessClips) {
    engine::SoundBank bank;
    bank.Add(Clip("Bom_No", 500));
    engine::ScopedLogCapture log;
    // The second clip has 10 samples against 500, so the size shows which one the bank kept.
    EXPECT_FALSE(bank.Add(Clip("Bom_No", 10)));
    EXPECT_FALSE(bank.Add(Clip("", 10)));
    EXPECT_EQ(bank.size(), 1u);
    EXPECT_EQ(bank.Get("Bom_No")->samples().size(), 500u);  // the first one stays
    EXPECT_TRUE(log.Contains("'Bom_No' is already in the bank"));
    EXPECT_TRUE(log.Contains("without a name"));
}

TEST(SoundBankTest, ClipsStayAliveWhileSomeoneHoldsThem) {
    std::shared_ptr<const engine::AudioClip> kept;
    {
        engine::SoundBank bank;
        bank.Add(Clip("Bom_No", 5));
        // Get shares ownership, so the clip must outlive the bank that is destroyed at the end of
        // this block.
        kept = bank.Get("Bom_No");
    }
    EXPECT_EQ(kept->samples().size(), 5u);
}

}  // namespace
