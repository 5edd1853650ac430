// The autoplay bot's firing rule over what the aim line crosses.
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/autoplay_rule.h"

namespace {

using slowshot::GameMode;
using slowshot::LineHit;
using Kind = LineHit::Kind;

// The table expects a shot at a plain Enemy(), so a hit whose other fields are left at their
// defaults has to count as live, unlocked and visible.
LineHit Enemy(bool head = false) {
    LineHit h;
    h.kind = Kind::Enemy;
    h.head = head;
    return h;
}
LineHit Hostage() {
    LineHit h;
    h.kind = Kind::Hostage;
    return h;
}
// For barrels and traps the kind alone decides nothing: the two flags say whom setting it off
// would hurt, and both may be true at once.
LineHit Armed(Kind kind, bool harmsEnemy, bool harmsHostage) {
    LineHit h;
    h.kind = kind;
    h.harmsEnemy = harmsEnemy;
    h.harmsHostage = harmsHostage;
    return h;
}
// Takes the hit by value and returns the changed copy, so the shared board constant stays as it
// was for later rows. Off-screen rows need all three flags, as in With(Enemy(), true, false,
// false), since visible comes last and defaults to true.
LineHit With(LineHit h, bool live, bool locked, bool visible = true) {
    h.live = live;
    h.locked = locked;
    h.visible = visible;
    return h;
}

// The rows pin down a veto and a gain. A hostage anywhere on the line, or within reach of a live
// barrel or trap, forbids the shot whatever the order of hits. Otherwise one worthwhile hit is
// enough, and locked, spent or off-screen ones are passed over without blocking a later target.
// Head_Shot mode asks for a head only of enemies hit directly; a barrel that harms an enemy still
// counts.
TEST(AutoplayRuleTest, FiresOnlyWhereAShotGainsSomethingAndHarmsNoHostage) {
    struct Case {
        const char* name;
        GameMode mode;
        std::vector<LineHit> hits;
        bool fire;
    };
    const LineHit board = [] {
        LineHit h;
        h.kind = Kind::Board;
        return h;
    }();
    const LineHit ground;  // Kind::Other
    // The two rows with a barrel in front of an enemy differ only in the barrel's state: live, its
    // harmsHostage forbids the shot; exploded, the flag is still set but no longer counts, so the
    // enemy behind it makes the answer true.
    const Case cases[] = {
        {"nothing on the line", GameMode::Normal, {}, false},
        {"only scenery", GameMode::Normal, {ground}, false},
        {"enemy alone", GameMode::Normal, {Enemy()}, true},
        {"enemy then hostage", GameMode::Normal, {Enemy(), Hostage()}, false},
        {"hostage then enemy", GameMode::Normal, {Hostage(), Enemy()}, false},
        {"head shot: body only", GameMode::Head_Shot, {Enemy(false)}, false},
        {"head shot: head", GameMode::Head_Shot, {Enemy(false), Enemy(true)}, true},
        {"head shot: head behind a hostage", GameMode::Head_Shot, {Hostage(), Enemy(true)}, false},
        {"locked enemy", GameMode::Normal, {With(Enemy(), true, true)}, false},
        {"dead enemy", GameMode::Normal, {With(Enemy(), false, false)}, false},
        {"enemy off screen", GameMode::Normal, {With(Enemy(), true, false, false)}, false},
        {"locked enemy then a free one", GameMode::Normal, {With(Enemy(), true, true), Enemy()}, true},
        {"barrel with enemy", GameMode::Normal, {Armed(Kind::Barrel, true, false)}, true},
        {"barrel with enemy, head shot mode", GameMode::Head_Shot, {Armed(Kind::Barrel, true, false)}, true},
        {"barrel with nobody", GameMode::Normal, {Armed(Kind::Barrel, false, false)}, false},
        {"barrel with hostage", GameMode::Normal, {Armed(Kind::Barrel, false, true)}, false},
        {"barrel with enemy and hostage", GameMode::Normal, {Armed(Kind::Barrel, true, true)}, false},
        {"barrel with hostage in front of an enemy",
         GameMode::Normal,
         {Armed(Kind::Barrel, false, true), Enemy()},
         false},
        {"exploded barrel with hostage in front of an enemy",
         GameMode::Normal,
         {With(Armed(Kind::Barrel, false, true), false, false), Enemy()},
         true},
        {"barrel already shot at",
         GameMode::Normal,
         {With(Armed(Kind::Barrel, true, false), true, true)},
         false},
        {"barrel off screen",
         GameMode::Normal,
         {With(Armed(Kind::Barrel, true, false), true, false, false)},
         false},
        {"trap with enemy", GameMode::Normal, {Armed(Kind::Trap, true, false)}, true},
        {"trap with hostage", GameMode::Normal, {Armed(Kind::Trap, true, true)}, false},
        {"sprung trap", GameMode::Normal, {With(Armed(Kind::Trap, true, false), false, false)}, false},
        {"practice board", GameMode::Normal, {board}, true},
        {"practice board already hit", GameMode::Normal, {With(board, true, true)}, false},
        {"practice board behind a hostage", GameMode::Normal, {Hostage(), board}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(slowshot::ShouldFire(c.hits, c.mode), c.fire);
    }
}

}  // namespace
