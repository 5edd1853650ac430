// The rating screen: which stars light, and what rating with none, a few or many stars does.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/popup_test_support.h"
#include "ui/popups/popup_rate_game.h"

namespace {

using slowshot::PopupID;
using slowshot::PopupRateGame;

class PopupRateGameTest : public popup_test::PopupTest {
public:
    // A preference that was never written reads as 0, the same as not rated.
    int IsRatedGame() const { return engine::Preferences::Store().GetInt("IsRatedGame", 0); }
};

TEST_F(PopupRateGameTest, StarsLightUpToTheChosenOne) {
    auto& rate = Open<PopupRateGame>(PopupID::PopupRateGame);
    ASSERT_TRUE(rate.starSelected && rate.starNoSelected);
    // If the two colours were equal, the checks below would pass whichever stars were lit.
    ASSERT_NE(rate.starSelected->color, rate.starNoSelected->color);
    // Goes up and then down: after 5, choosing 1 has to put stars 2 to 5 out again, which a
    // version that only lights stars would miss.
    for (int chosen : {3, 5, 1}) {
        SCOPED_TRACE(chosen);
        ASSERT_TRUE(Click("btnStar" + std::to_string(chosen)));
        EXPECT_EQ(rate.selectedStar, chosen);
        for (int i = 0; i < PopupRateGame::kStars; ++i) {
            ASSERT_TRUE(rate.btnStars[i]);
            // Stars are numbered from 1 and the array from 0, so choosing 3 lights indices 0, 1
            // and 2.
            const bool lit = i + 1 <= chosen;
            EXPECT_EQ(rate.btnStars[i]->color, lit ? rate.starSelected->color : rate.starNoSelected->color)
                << "star " << i + 1;
        }
    }
}

TEST_F(PopupRateGameTest, RatingFollowsTheNumberOfStars) {
    struct Case {
        int stars;
        bool closes;  // thanked, then closed after 1 s
        bool rated;   // "IsRatedGame" 1 and the store page opens
    };
    // The store opens from 4 stars on; 1 to 3 get the same thanks but leave the preference at 0,
    // so 3 and 4 mark the boundary. With no star the rating is refused.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, false},
                          {3, true, false},  {4, true, true},  {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        // The preference and the page counter outlast a showing, so both are reset; otherwise the
        // 4-star case would already satisfy the 5-star one.
        engine::Preferences::Store().SetInt("IsRatedGame", 0);
        fakes.services.storePageOpened = 0;
        auto& rate = Open<PopupRateGame>(PopupID::PopupRateGame);
        if (c.stars > 0) {
            ASSERT_TRUE(Click("btnStar" + std::to_string(c.stars)));
        }
        ASSERT_TRUE(Click("btnRate"));
        ASSERT_TRUE(rate.txtRate && rate.btnRate && rate.btnLater);
        if (!c.closes) {
            EXPECT_EQ(rate.canvas()->clips().current(), "Nudge") << "the stars are nudged";
            EXPECT_NE(rate.txtRate->text(), PopupRateGame::kThanks);
            EXPECT_TRUE(rate.btnRate->interactable);
            Wait(1.5f);
            EXPECT_TRUE(rate.showing());
            EXPECT_FALSE(rate.isClosing()) << "the screen stays";
        } else {
            EXPECT_EQ(rate.txtRate->text(), PopupRateGame::kThanks);
            EXPECT_FALSE(rate.btnRate->interactable);
            EXPECT_FALSE(rate.btnLater->interactable);
            // Click returns false for a button that is not interactable, which keeps a quick
            // second press from rating twice during the thanks.
            EXPECT_FALSE(Click("btnRate")) << "rated once";
            // The two waits enclose the 1 s of thanks: 0.9 s falls short of it, and 0.9 + 0.2 =
            // 1.1 s is past it.
            Wait(0.9f);
            EXPECT_FALSE(rate.isClosing()) << "the thanks shows for a second";
            Wait(0.2f);
            EXPECT_TRUE(rate.isClosing());
        }
        EXPECT_EQ(IsRatedGame(), c.rated ? 1 : 0);
        EXPECT_EQ(fakes.services.storePageOpened, c.rated ? 1 : 0);
        // With no stars the screen is still up, and in the other cases it is still closing; the
        // scene change hides it either way before the next case.
        popups->OnSetupCamera(fakes.scene);
    }
}

TEST_F(PopupRateGameTest, TheThanksWaitsOnRealTime) {
    popup_test::ScopedTimeScale paused(0.0f);
    auto& rate = Open<PopupRateGame>(PopupID::PopupRateGame);
    ASSERT_TRUE(Click("btnStar2"));
    ASSERT_TRUE(Click("btnRate"));
    // Just over the 1 s of thanks, spent at time scale 0, so a wait on game time would never end.
    Wait(1.1f);
    EXPECT_TRUE(rate.isClosing());
}

TEST_F(PopupRateGameTest, LaterAsksAgainAnotherTimeAndCloseNever) {
    struct Case {
        const char* button;
        int rated;
    };
    // The two buttons differ only in what they store: Close writes 1 without a rating or a store
    // visit, so the value also covers a player who does not want to be asked.
    for (const Case c : {Case{"btnLater", 0}, Case{"btnClose", 1}}) {
        SCOPED_TRACE(c.button);
        engine::Preferences::Store().SetInt("IsRatedGame", 0);
        auto& rate = Open<PopupRateGame>(PopupID::PopupRateGame);
        ASSERT_TRUE(Click(c.button));
        EXPECT_TRUE(rate.isClosing());
        EXPECT_EQ(IsRatedGame(), c.rated);
        EXPECT_EQ(fakes.services.storePageOpened, 0);
        WaitClosed();
    }
}

TEST_F(PopupRateGameTest, EachShowingStartsAfresh) {
    auto& rate = Open<PopupRateGame>(PopupID::PopupRateGame);
    ASSERT_TRUE(rate.txtRate);
    // Read before rating, because the thanks replaces this text.
    const std::string prompt = rate.txtRate->text();
    ASSERT_TRUE(Click("btnStar2"));
    ASSERT_TRUE(Click("btnRate"));
    // Two waits, because the thanks keeps the screen up for 1 s before its close clip even begins,
    // and one ordinary close wait need not cover both.
    WaitClosed();
    WaitClosed();
    ASSERT_FALSE(rate.showing());

    // Shows the same instance again, so `rate` stays valid and anything left over from the last
    // rating would be visible: the chosen star, the thanks, the disabled buttons or the lit stars.
    Open<PopupRateGame>(PopupID::PopupRateGame);
    EXPECT_EQ(rate.selectedStar, 0);
    EXPECT_EQ(rate.txtRate->text(), prompt);
    EXPECT_TRUE(rate.btnRate->interactable);
    EXPECT_TRUE(rate.btnLater->interactable);
    EXPECT_EQ(rate.btnStars[0]->color, rate.starNoSelected->color);
}

}  // namespace
