// The autoplay bot in a small scene: its touches go the way a finger's go (platform events, input
// manager, player), a frame after it saw the aim line.
#include <gtest/gtest.h>

#include "autoplay/autoplay_bot.h"
#include "combat/enemy_fixtures.h"
#include "combat/hostage.h"
#include "combat/practice_target.h"
#include "common/str_layer.h"
#include "engine/core/layers.h"
#include "engine/core/scripted_events.h"
#include "engine/physics/box_collider_2d.h"

namespace combat_test {
namespace {

using slowshot::AutoplayBot;
using State = slowshot::GameManager::GameState;

/// The player stands at (-5, 0) aiming along +x from its muzzle at (-4.2, 1.3); the line is 20 long.
class AutoplayBotSceneTest : public EnemyTest {
protected:
    AutoplayBotSceneTest() {
        engine->SetPlatformEvents(&events);
        line->maskTarget = engine::Layers::GetMask({slowshot::StrLayer::Enemy});
        line->maskLine = engine::Layers::GetMask({slowshot::StrLayer::Iris});
        NewBot(AutoplayBot::Style::Fire);
    }
    ~AutoplayBotSceneTest() override { engine->SetPlatformEvents(nullptr); }

    /// A fresh bot of `style` in place of the one before.
    void NewBot(AutoplayBot::Style style) {
        if (bot) engine::Destroy(bot->gameObject());
        bot = &engine::GameObject::Create("Bot").AddComponent<AutoplayBot>();
        bot->style = style;
        bot->events = &events;
        bot->gameManager = gm;
        bot->touchPoint = {480.0f, 270.0f};
    }

    /// Running, with `weapon` equipped and the aim line on.
    void Aim(slowshot::ItemID weapon) {
        slowshot::CurrentUser::main()->weapon = weapon;
        player->RefreshWeapon();
        slowshot::PlayerStateParams aim;
        aim.changeState = false;
        aim.enableGunLine = true;
        Orders(aim);
    }
    slowshot::PracticeTarget& Board(engine::Vec2 at) {
        auto& b = InScene(slowshot::PracticeTarget::Create("board", nullptr, at));
        return b;
    }
    /// A hostage whose body spans the line's height.
    slowshot::Hostage& Hostage(engine::Vec2 at) {
        auto& h = InScene(slowshot::Hostage::Create("hostage", nullptr, at));
        return h;
    }
    /// Frames of the next `frames` in which the game saw a press.
    int Presses(int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            Step();
            n += input->press;
        }
        return n;
    }

    engine::ScriptedEvents events;
    AutoplayBot* bot = nullptr;
};

TEST_F(AutoplayBotSceneTest, TapsOnceToStartWhenTheGameWaits) {
    ResetScene();  // the frame that enters Start: the bot sees it, its tap lands next frame
    ASSERT_EQ(gm->State(), State::Start);
    EXPECT_EQ(Presses(1), 1);
    // There is no map to start here, so the run does not start: a tap again only after a pause.
    EXPECT_EQ(Presses(static_cast<int>(AutoplayBot::kRetapSeconds / kDelta) - 2), 0);
    EXPECT_EQ(Presses(4), 1);
    EXPECT_FALSE(bot->started());
}

TEST_F(AutoplayBotSceneTest, FiresAtABoardOnlyOnceNoHostageIsOnTheLine) {
    Aim(kBow);
    Board({3.0f, 1.3f});
    slowshot::Hostage& hostage = Hostage({-1.0f, 0.5f});
    Step(30);
    EXPECT_TRUE(bowGun->shots.empty()) << "the arrow would pass through the hostage";
    EXPECT_EQ(bot->presses(), 0);

    engine::Destroy(hostage.gameObject());
    Step(10);
    EXPECT_FALSE(bowGun->shots.empty());
    EXPECT_GE(bot->presses(), 1);
}

TEST_F(AutoplayBotSceneTest, HoldsAnAutomaticGunWhileThereIsATargetAndLetsGoForAHostage) {
    Aim(kAuto);
    ASSERT_EQ(player->currentGun(), autoGun);
    Board({3.0f, 1.3f});
    Step(14);  // shots come every 5 frames: three of the five in the magazine
    EXPECT_EQ(bot->presses(), 1) << "one press, held";
    EXPECT_TRUE(input->hold);
    EXPECT_GE(autoGun->shots.size(), 2u);

    Hostage({-1.0f, 0.5f});
    Step(3);
    EXPECT_FALSE(input->hold);
    const size_t shots = autoGun->shots.size();
    Step(10);
    EXPECT_EQ(autoGun->shots.size(), shots);
}

TEST_F(AutoplayBotSceneTest, AnEmptyMagazineIsNotPressed) {
    Aim(kBow);
    bowGun->SetCapacity(0);
    Board({3.0f, 1.3f});
    EXPECT_EQ(Presses(20), 0);
    EXPECT_EQ(fx.Count("noammo"), 0);
}

TEST_F(AutoplayBotSceneTest, ReadsBothLegsOfABouncedLine) {
    // A mirror turned 45 degrees clockwise at x = 1 sends the line straight up, over a board.
    auto& mirror = engine::GameObject::Create("mirror");
    mirror.SetLayer(engine::Layers::NameToLayer(slowshot::StrLayer::Iris));
    mirror.transform().SetPosition(engine::Vec2{1.0f, 1.3f});
    mirror.transform().SetRotation(-45.0f);
    mirror.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 3.0f});
    Board({1.0f, 4.0f});
    Aim(kBow);
    slowshot::Hostage& hostage = Hostage({-2.0f, 0.5f});  // before the bounce
    Step(30);
    ASSERT_EQ(line->linePoints().size(), 3u);
    ASSERT_GT(line->linePoints()[2].y, line->linePoints()[1].y + 1.0f);
    EXPECT_EQ(bot->presses(), 0) << "the hostage stands on the leg before the bounce";

    engine::Destroy(hostage.gameObject());
    Step(10);
    EXPECT_GE(bot->presses(), 1) << "the board on the bounced leg is worth a shot";
}

TEST_F(AutoplayBotSceneTest, TheIdleBotNeverFires) {
    bot->style = AutoplayBot::Style::Idle;
    Aim(kBow);
    Board({3.0f, 1.3f});
    EXPECT_EQ(Presses(30), 0);
    EXPECT_TRUE(bowGun->shots.empty());
}

TEST_F(AutoplayBotSceneTest, AHintIsTappedAwayByTheFiringBotAndHoldsTheIdleOne) {
    // A hint freezes the world until a tap, and the tap fires: the idle bot would wait for ever.
    struct Case {
        const char* name;
        AutoplayBot::Style style;
        int presses;
        AutoplayBot::Outcome outcome;
    };
    const Case cases[] = {
        {"firing bot", AutoplayBot::Style::Fire, 1, AutoplayBot::Outcome::Playing},
        {"idle bot", AutoplayBot::Style::Idle, 0, AutoplayBot::Outcome::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBot(c.style);
        Aim(kBow);  // nothing on the line: only the hint asks for a tap
        Step();
        hud.OnShowTutorial(slowshot::TutorialHint::Shoot);
        EXPECT_EQ(Presses(10), c.presses);
        EXPECT_EQ(hud.isShowTutorial(), c.presses == 0);
        EXPECT_EQ(bot->outcome(), c.outcome);
        hud.OnEndTutorial();
    }
}

TEST_F(AutoplayBotSceneTest, ALostRunIsReportedAndPlayedNoFurther) {
    Aim(kBow);
    Step();
    gm->SetKilledEnemyCount(2);
    gm->ChangeState(State::Lose);
    Step();
    EXPECT_EQ(bot->outcome(), AutoplayBot::Outcome::Lose);
    EXPECT_EQ(bot->kills(), 2);
    Board({3.0f, 1.3f});
    EXPECT_EQ(Presses(20), 0);
}

}  // namespace
}  // namespace combat_test
