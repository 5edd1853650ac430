/*
 * Keeps a fixed table of the sounds and follow-up animations that go with player states, and looks
 * states up in it. Small constexpr helpers build the rows in a few common shapes, and a separate
 * list names the states that raise no dust.
 */
#include "combat/player_state_entry.h"

#include <algorithm>

#include "common/sound_names.h"

namespace slowshot {
namespace {

using S = PlayerEState;
constexpr std::string_view kJump = sounds::PlayerJump;
constexpr std::string_view kLand = sounds::PlayerLand;
constexpr std::string_view kSlide = sounds::PlayerSlide;

// A take-off queues the airborne part; a landing queues the run again.
constexpr PlayerStateEntry TakeOff(S state, S next) { return {state, {kJump, {}}, next, false}; }
// The run is queued as a loop, so it carries on after the landing animation ends.
constexpr PlayerStateEntry Landing(S state) { return {state, {kLand, {}}, S::Run, true}; }
// Sounds like a landing but queues nothing, so the table leaves open what comes next.
constexpr PlayerStateEntry Touch(S state) { return {state, {kLand, {}}, S::None, false}; }
constexpr PlayerStateEntry Slide(S state) { return {state, {kSlide, {}}, S::None, false}; }

// Lookup returns the first match, so a second row for a state would have no effect. A state may be
// both another row's `next` and a row itself: JumpLv10_1_4 queues JumpLv10_1_5, whose own row,
// with the landing sound, is found only when that state is looked up.
constexpr std::array kEntries{
    TakeOff(S::JumpBossLv5_1_1, S::JumpBossLv5_1_2),
    TakeOff(S::JumpBossLv5_1_3, S::JumpBossLv5_2),
    TakeOff(S::JumpBossLv5_3_1, S::JumpBossLv5_3_2),
    TakeOff(S::JumpBossLv5_3_3, S::JumpBossLv5_4),
    TakeOff(S::Jumplv1_1_1, S::Jumplv1_1_2),
    TakeOff(S::JumpLv6_3_1, S::JumpLv6_3_2),
    TakeOff(S::JumpLv7_1_1, S::JumpLv7_1_2),
    // Lands and takes off again at once.
    PlayerStateEntry{S::JumpLv7_1_3, {kLand, kJump}, S::JumpLv7_1_4, false},
    TakeOff(S::JumpLv7_2_1, S::JumpLv7_2_2),
    TakeOff(S::JumpLv8_2_1, S::JumpLv8_2_2),
    TakeOff(S::JumpLv9_1_1, S::JumpLv9_1_2),
    TakeOff(S::JumpLv10_1_4, S::JumpLv10_1_5),
    TakeOff(S::JumpLv11_1_1, S::JumpLv11_1_2),
    TakeOff(S::JumpLv11_2_1, S::JumpLv11_2_2),
    Landing(S::Jumplv1_1_3),
    Landing(S::JumpLv6_3_3),
    Landing(S::JumpLv7_1_5),
    Landing(S::JumpLv7_2_3),
    Landing(S::JumpLv8_2_3),
    Landing(S::JumpLv9_1_3),
    Landing(S::JumpLv10_1_6),
    Landing(S::JumpLv11_1_3),
    Landing(S::JumpLv11_2_3),
    Landing(S::JumpLv13_1_3),
    Landing(S::JumpLv16_2_3),
    Landing(S::JumpLv16_2_7),
    Landing(S::JumpLv18_1_3),
    Landing(S::JumpLv18_2_3),
    Landing(S::JumpLv18_2_5),
    Landing(S::JumpLv19_1_3),
    Landing(S::JumpLv19_3_3),
    Landing(S::JumpLv24_2_3),
    Touch(S::JumpLv10_1_5),
    Touch(S::JumpLv11_1_2),
    Touch(S::JumpLv16_2_6),
    Touch(S::JumpLv18_2_2),
    Touch(S::JumpLv19_2),
    Touch(S::JumpLv19_4),
    Touch(S::JumpLv19_5),
    Slide(S::JumpLv12_2),
    Slide(S::JumpLv18_1_1),
    Slide(S::JumpLv19_1_2),
    Slide(S::JumpLv21_4),
    Slide(S::JumpLv24_2_2),
};

// A state missing from this list counts as raising dust, so a new standing or shooting state has
// to be added here.
constexpr std::array kWithoutDust{S::Idle,   S::Attack,      S::AttackLv4_1, S::AttackLv6_1, S::Run,
                                  S::Reload, S::AttackLv6_2, S::AttackLv9_2, S::Idle2};

}  // namespace

PlayerStateEntry FindPlayerStateEntry(PlayerEState state) {
    const auto it =
        std::find_if(kEntries.begin(), kEntries.end(), [&](const auto& e) { return e.state == state; });
    // An unlisted state comes back as itself with two empty sound names and no follow-up, so
    // callers need no separate "not found" case.
    return it != kEntries.end() ? *it : PlayerStateEntry{state, {}, S::None, false};
}

std::span<const PlayerStateEntry> PlayerStateEntries() { return kEntries; }

bool IsPlayerStateWithoutDust(PlayerEState state) {
    return std::find(kWithoutDust.begin(), kWithoutDust.end(), state) != kWithoutDust.end();
}

}  // namespace slowshot
