/*
 * Sends a Player path orders, skeleton events and hits, then reads the outcome from its animation
 * tracks, the time scale, the aim line and the logs of the fakes. Orders and hits count only once
 * the player is initialised and the game is Running, so tests go through StartRunning or take
 * those two steps by hand. Tables reuse one player, which is why cases that change the game state
 * begin with ResetScene. The state table is checked by itself and again through the orders that
 * use it.
 */
#include <gtest/gtest.h>

#include "combat/attack_params.h"
#include "combat/player_state_entry.h"
#include "common/sound_names.h"
#include "player_fixtures.h"

namespace combat_test {
namespace {

using slowshot::GameManager;
using slowshot::PlayerEState;
using slowshot::PlayerStateParams;

PlayerStateParams Node(PlayerEState state, bool changeState = true) {
    PlayerStateParams p;
    p.state = state;
    p.changeState = changeState;
    return p;
}

TEST_F(PlayerTest, NodeOrdersTable) {
    struct Case {
        const char* name;
        PlayerStateParams params;
        const char* track0;  // what track 0 plays afterwards ("" = empty)
        int bowCapacity;     // the magazine after the order (3 full, 1 after two shots)
        bool slow;
        bool flip;
        bool gunLine;
        int smoke;
        GameManager::GameState state;
    };
    PlayerStateParams none = Node(PlayerEState::None);
    PlayerStateParams slow = Node(PlayerEState::Run);
    slow.slow = true;
    slow.enableGunLine = true;
    PlayerStateParams flip = Node(PlayerEState::JumpLv12_2);
    flip.flip = true;
    // Slow is set alongside complete to show which one wins: the level is won, but the time scale
    // stays at 1 and track 0 keeps Idle.
    PlayerStateParams complete = Node(PlayerEState::JumpLv12_2);
    complete.complete = true;
    complete.slow = true;
    const Case cases[] = {
        {"reload without a state change refills and keeps the animation", Node(PlayerEState::Reload, false),
         "Idle", 3, false, false, false, 0, GameManager::GameState::Running},
        {"reload with a state change plays thay-ten and does not refill", Node(PlayerEState::Reload),
         "thay-ten", 1, false, false, false, 0, GameManager::GameState::Running},
        {"None empties its track and raises no dust", none, "<empty>", 1, false, false, false, 0,
         GameManager::GameState::Running},
        {"slow eases in and shows the aim line", slow, "Run", 1, true, false, true, 0,
         GameManager::GameState::Running},
        {"flip mirrors; a slide raises dust", flip, "JumpLv12_2", 1, false, true, false, 1,
         GameManager::GameState::Running},
        {"complete wins and does nothing else", complete, "Idle", 1, false, false, false, 0,
         GameManager::GameState::Win},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        StartRunning();
        // StartRunning leaves the player in Run, so Idle is put on track 0 to tell an order that
        // kept the animation from one that played Run.
        player->OnIdle();
        bowGun->SetCapacity(1);
        fx.calls.clear();
        Orders(c.params);
        const std::string track0 = Current(0);
        // A track can be empty in two ways, with no entry at all or with an entry that plays the
        // empty animation; both are folded into one name before comparing.
        EXPECT_EQ(track0 == "<empty>" || track0 == "" ? std::string("<empty>") : track0, c.track0);
        EXPECT_EQ(bowGun->Capacity(), c.bowCapacity);
        EXPECT_EQ(player->isSlow(), c.slow);
        EXPECT_FLOAT_EQ(input->targetTimeScale(), c.slow ? fakes.services.showTimeScale : 1.0f);
        EXPECT_EQ(player->Flip(), c.flip);
        EXPECT_EQ(line->Enable(), c.gunLine);
        EXPECT_EQ(fx.Count("smoke"), c.smoke);
        EXPECT_EQ(gm->State(), c.state);
    }
}

TEST_F(PlayerTest, EveryStateEntersWithItsSoundsAndQueuedAnimation) {
    StartRunning();
    for (PlayerEState s : AllPlayerStates()) {
        SCOPED_TRACE(std::string(slowshot::ToString(s)));
        audio.sounds.clear();
        fx.calls.clear();
        player->ClearTracks();
        Orders(Node(s));
        const slowshot::PlayerStateEntry entry = slowshot::FindPlayerStateEntry(s);
        std::vector<std::string> expected;
        // A state's unused sound slots are empty and play nothing: JumpLv7_1_3 expects the landing
        // and then the jump, Reload expects an empty list.
        for (auto sound : entry.sounds)
            if (!sound.empty()) expected.emplace_back(sound);
        EXPECT_EQ(audio.sounds, expected);
        EXPECT_EQ(Current(0), PlayerAnimationName(s));
        // The follow-up has to be queued, not played at once: Jumplv1_1_3 is current with Run
        // behind it, and a state whose next is None has nothing behind it.
        EXPECT_EQ(Queued(0), entry.next == PlayerEState::None ? "" : PlayerAnimationName(entry.next));
        EXPECT_EQ(fx.Count("smoke"), slowshot::IsPlayerStateWithoutDust(s) ? 0 : 1);
    }
}

TEST(PlayerStateEntry, TableMatchesTheChoreography) {
    using slowshot::sounds::PlayerJump;
    using slowshot::sounds::PlayerLand;
    using slowshot::sounds::PlayerSlide;
    struct Case {
        PlayerEState state;
        std::string_view first, second;
        PlayerEState next;
        bool loop;
    };
    const Case cases[] = {
        {PlayerEState::JumpBossLv5_1_1, PlayerJump, {}, PlayerEState::JumpBossLv5_1_2, false},
        {PlayerEState::JumpBossLv5_3_3, PlayerJump, {}, PlayerEState::JumpBossLv5_4, false},
        {PlayerEState::JumpLv7_1_3, PlayerLand, PlayerJump, PlayerEState::JumpLv7_1_4, false},
        {PlayerEState::JumpLv11_2_1, PlayerJump, {}, PlayerEState::JumpLv11_2_2, false},
        {PlayerEState::Jumplv1_1_3, PlayerLand, {}, PlayerEState::Run, true},
        {PlayerEState::JumpLv24_2_3, PlayerLand, {}, PlayerEState::Run, true},
        {PlayerEState::JumpLv19_5, PlayerLand, {}, PlayerEState::None, false},
        {PlayerEState::JumpLv21_4, PlayerSlide, {}, PlayerEState::None, false},
        {PlayerEState::Reload, {}, {}, PlayerEState::None, false},
        {PlayerEState::JumpLv57, {}, {}, PlayerEState::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(slowshot::ToString(c.state)));
        const auto e = slowshot::FindPlayerStateEntry(c.state);
        EXPECT_EQ(e.sounds[0], c.first);
        EXPECT_EQ(e.sounds[1], c.second);
        EXPECT_EQ(e.next, c.next);
        EXPECT_EQ(e.nextLoop, c.loop);
    }
    // Pins the size of the table, so an entry added or dropped shows up here even when it is not
    // among the rows above.
    EXPECT_EQ(slowshot::PlayerStateEntries().size(), 44u);
}

TEST_F(PlayerTest, SkipEventIgnoresOnlyTheNextOne) {
    StartRunning();
    PlayerStateParams skip = Node(PlayerEState::Run);
    skip.skipEvent = true;
    Orders(skip);
    engine::TrackEntry& entry = *player->skeletonAnimation->state()->GetCurrent(0);
    engine::Event one;
    one.name = "one";
    engine::Event off;
    off.name = "off";
    // The events are handed over with no step between them, so Run's own event at 0.25 s cannot
    // come in and disturb which one is skipped. The first is swallowed and resets the flag; the
    // second, identical, opens aiming.
    player->OnEvent(entry, one);
    EXPECT_FALSE(player->isSlow());
    EXPECT_FALSE(line->Enable());
    EXPECT_FALSE(player->skipEvent);
    player->OnEvent(entry, one);
    EXPECT_TRUE(player->isSlow());
    EXPECT_TRUE(line->Enable());
    EXPECT_LT(input->targetTimeScale(), 1.0f);
    player->OnEvent(entry, off);
    EXPECT_FALSE(player->isSlow());
    EXPECT_FALSE(line->Enable());
    EXPECT_EQ(input->targetTimeScale(), 1.0f);
}

TEST_F(PlayerTest, AttackEventsFromTheSkeletonOpenAndCloseAiming) {
    StartRunning();
    player->PlayAnim(static_cast<int>(PlayerEState::Attack), 0, false);
    Step(8);  // 0.125 s: past "one"
    EXPECT_TRUE(player->isSlow());
    // 0.275 s of animation remain until "off" at 0.4 s. 80 steps are 1.25 s at full speed, so they
    // reach it if slow motion runs at 0.22 of full speed or more.
    Step(80);  // past "off", in slow motion
    EXPECT_FALSE(player->isSlow());
}

TEST_F(PlayerTest, ReloadAnimationClearsItsTrackWhenDone) {
    StartRunning();
    Orders(Node(PlayerEState::Reload));
    ASSERT_EQ(Current(0), "thay-ten");
    // The animation lasts 0.5 s, or 32 steps, so 40 leave 8 to spare. The track must then have no
    // entry at all, as an empty animation left on it would still have a name.
    Step(40);
    EXPECT_EQ(Current(0), "");
}

TEST_F(PlayerTest, ContactsTable) {
    struct Case {
        const char* name;
        int damage;
        bool running;
        bool dies;
    };
    const Case cases[] = {
        {"damage 1 kills", 1, true, true},
        {"damage 0 does nothing", 0, true, false},
        {"negative damage does nothing", -3, true, false},
        {"outside Running nothing counts", 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        player->Init();
        // Init alone leaves the game in Start, which is what the last case needs: a damage of 5
        // that must not count.
        if (c.running) gm->ChangeState(GameManager::GameState::Running);
        audio.sounds.clear();
        slowshot::AttackParams hit;
        hit.damage = c.damage;
        hit.direct = {3.0f, 4.0f};
        player->Contact(hit);
        EXPECT_EQ(player->isDie(), c.dies);
        EXPECT_EQ(gm->State() == GameManager::GameState::Lose, c.dies);
        if (c.dies) {
            EXPECT_EQ(audio.sounds, (std::vector<std::string>{"Enemy_Hit", "Player_Die"}));
            EXPECT_EQ(Current(0), "Idle2");
        } else {
            EXPECT_TRUE(audio.sounds.empty());
        }
    }
}

TEST_F(PlayerTest, TheHitThatKillsThePlayerNamesTheLoss) {
    using slowshot::AttackSource;
    using slowshot::LossCause;
    struct Case {
        const char* name;
        AttackSource source;
        LossCause cause;
    };
    const Case cases[] = {
        {"an enemy's shot", AttackSource::Enemy, LossCause::PlayerHit},
        {"a lightning strike", AttackSource::Lightning, LossCause::PlayerStruck},
        {"a hit of no known source", AttackSource::Unknown, LossCause::PlayerHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetScene();
        player->Init();
        gm->ChangeState(GameManager::GameState::Running);
        slowshot::AttackParams hit;
        hit.damage = 1;
        hit.source = c.source;
        player->Contact(hit);
        EXPECT_EQ(gm->State(), GameManager::GameState::Lose);
        EXPECT_EQ(gm->lossCause(), c.cause);
    }
}

TEST_F(PlayerTest, NodesOutsideRunningOrBeforeInitAreIgnored) {
    // The one order meets both gates in turn: first without Init, then with Init done but the game
    // still in Start. The flag stays off, though the same order slows the game in the tests that
    // run.
    PlayerStateParams slow = Node(PlayerEState::Run);
    slow.slow = true;
    Orders(slow);  // not initialised
    EXPECT_FALSE(player->isSlow());
    player->Init();
    Orders(slow);  // Start state
    EXPECT_FALSE(player->isSlow());
}

TEST_F(PlayerTest, ClearEnemyEndsAiming) {
    StartRunning();
    PlayerStateParams slow = Node(PlayerEState::Run);
    slow.slow = true;
    slow.enableGunLine = true;
    Orders(slow);
    player->ClearEnemy();
    EXPECT_FALSE(player->isSlow());
    EXPECT_FALSE(line->Enable());
    EXPECT_EQ(input->targetTimeScale(), 1.0f);
    // Two separate switches: Enable() says whether the line is being shown, enabled() whether the
    // component works at all. Clearing turns off the first and must leave the second on.
    EXPECT_TRUE(line->enabled()) << "the next aiming phase must be able to draw the line";
}

}  // namespace
}  // namespace combat_test
