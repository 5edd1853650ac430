// One "NO AMMO" at a time: taps on an empty magazine refresh the label showing instead of
// stacking copies of it into a scribble.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx_test_fixture.h"

namespace fxtest {
namespace {

class NoAmmoTest : public FxTest {
protected:
    /// The "NO AMMO" labels showing now (the template is never shown).
    std::vector<slowshot::FxText*> Showing() const {
        std::vector<slowshot::FxText*> out;
        for (slowshot::FxText* t : engine->FindObjectsOfType<slowshot::FxText>()) {
            const engine::TextRenderer* text = t->txt.Get(*t);
            if (text && text->text == "NO AMMO") out.push_back(t);
        }
        return out;
    }
};

TEST_F(NoAmmoTest, ElevenTapsOnAnEmptyMagazineShowOneLabelThatLastsFromTheLastTap) {
    slowshot::FxManager& m = ShippedManager();
    slowshot::IEffects& effects = m.gameplayEffects();
    const slowshot::FxText* first = nullptr;
    for (int tap = 0; tap < 11; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap + 1));
        effects.CreateFxNoAmmo({0.1f * static_cast<float>(tap), 1.0f, 0.0f});
        const auto showing = Showing();
        ASSERT_EQ(showing.size(), 1u);
        if (!first) first = showing.front();
        EXPECT_EQ(showing.front(), first) << "the one showing is refreshed, no second is made";
        StepFor(0.1);
    }
    // The shipped clip runs 0.8 s; it started again at the last tap, 0.1 s ago.
    StepFor(0.6);
    EXPECT_EQ(Showing().size(), 1u) << "still showing 0.7 s after the last tap";
    StepFor(0.3);
    EXPECT_TRUE(Showing().empty());
}

TEST_F(NoAmmoTest, ARefreshStartsAgainWhereItIsAskedNotWhereTheClipHadCarriedIt) {
    slowshot::FxManager& m = ShippedManager();
    slowshot::FxText* label = m.CreateFxNoAmmo({0.0f, 0.0f, 0.0f}, false);
    ASSERT_NE(label, nullptr);
    StepFor(0.5);
    ASSERT_GT(label->transform().position().y, 0.1f) << "the clip carries it upwards";
    EXPECT_EQ(m.CreateFxNoAmmo({2.0f, 0.0f, 0.0f}, false), label);
    EXPECT_FLOAT_EQ(label->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(label->transform().position().y, 0.0f);
}

TEST_F(NoAmmoTest, OnceTheLabelHasGoneTheNextTapShowsANewOne) {
    slowshot::FxManager& m = ShippedManager();
    m.gameplayEffects().CreateFxNoAmmo({0.0f, 0.0f, 0.0f});
    StepFor(1.0);
    ASSERT_TRUE(Showing().empty());
    m.gameplayEffects().CreateFxNoAmmo({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Showing().size(), 1u);
}

TEST_F(NoAmmoTest, OnlyTheLatestRefreshsCompletionRuns) {
    slowshot::FxManager& m = MakeManager();
    std::vector<std::string> done;
    m.CreateFxNoAmmo({0.0f, 0.0f, 0.0f}, true, [&] { done.push_back("first"); });
    StepFor(0.2);
    m.CreateFxNoAmmo({0.0f, 0.0f, 0.0f}, true, [&] { done.push_back("second"); });
    StepFor(1.0);
    EXPECT_EQ(done, (std::vector<std::string>{"second"}));
}

}  // namespace
}  // namespace fxtest
