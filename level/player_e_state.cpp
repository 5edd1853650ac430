/*
 * Maps animation states to their names and back through one constant table, so both directions
 * agree by construction. Each lookup is a linear scan that compares a field of every row until one
 * matches, which means the order of the rows carries no meaning. The check for a valid integer is
 * built on the state-to-name lookup, so a state counts as known only when it has a row here.
 */
#include "level/player_e_state.h"

#include <array>
#include <utility>

namespace slowshot {
namespace {

// One row of the table. The name views a string literal, so it stays valid for the whole run and
// can be handed out without a copy.
struct Entry {
    PlayerEState state;
    std::string_view name;
};

// The size must equal the number of rows. Too many rows fail to compile, but too few compile
// quietly: the rest are filled with state value 0 and an empty name, and a search for an empty
// name would then succeed. When adding a state, add its row and raise the size together. No row
// may have an empty name, because ToString uses that to report an unknown state.
constexpr std::array<Entry, 89> kEntries{{
    {PlayerEState::None, "None"},
    {PlayerEState::Idle, "Idle"},
    {PlayerEState::JumpBossLv5_1_1, "JumpBossLv5_1_1"},
    {PlayerEState::JumpBossLv5_1_2, "JumpBossLv5_1_2"},
    {PlayerEState::JumpBossLv5_1_3, "JumpBossLv5_1_3"},
    {PlayerEState::JumpBossLv5_2, "JumpBossLv5_2"},
    {PlayerEState::JumpBossLv5_3_1, "JumpBossLv5_3_1"},
    {PlayerEState::JumpBossLv5_3_2, "JumpBossLv5_3_2"},
    {PlayerEState::JumpBossLv5_3_3, "JumpBossLv5_3_3"},
    {PlayerEState::JumpBossLv5_4, "JumpBossLv5_4"},
    {PlayerEState::JumpBossLv5_5, "JumpBossLv5_5"},
    {PlayerEState::Attack, "Attack"},
    {PlayerEState::Jumplv1_1_1, "Jumplv1_1_1"},
    {PlayerEState::Jumplv1_1_2, "Jumplv1_1_2"},
    {PlayerEState::Jumplv1_1_3, "Jumplv1_1_3"},
    {PlayerEState::JumpLv6_3_1, "JumpLv6_3_1"},
    {PlayerEState::JumpLv6_3_2, "JumpLv6_3_2"},
    {PlayerEState::JumpLv6_3_3, "JumpLv6_3_3"},
    {PlayerEState::JumpLv7_1_1, "JumpLv7_1_1"},
    {PlayerEState::JumpLv7_1_2, "JumpLv7_1_2"},
    {PlayerEState::JumpLv7_1_3, "JumpLv7_1_3"},
    {PlayerEState::JumpLv7_1_4, "JumpLv7_1_4"},
    {PlayerEState::JumpLv7_1_5, "JumpLv7_1_5"},
    {PlayerEState::JumpLv7_2_1, "JumpLv7_2_1"},
    {PlayerEState::JumpLv7_2_2, "JumpLv7_2_2"},
    {PlayerEState::JumpLv7_2_3, "JumpLv7_2_3"},
    {PlayerEState::JumpLv8_2_1, "JumpLv8_2_1"},
    {PlayerEState::JumpLv8_2_2, "JumpLv8_2_2"},
    {PlayerEState::JumpLv8_2_3, "JumpLv8_2_3"},
    {PlayerEState::JumpLv9_1_1, "JumpLv9_1_1"},
    {PlayerEState::JumpLv9_1_2, "JumpLv9_1_2"},
    {PlayerEState::JumpLv9_1_3, "JumpLv9_1_3"},
    {PlayerEState::JumpLv10_1_4, "JumpLv10_1_4"},
    {PlayerEState::JumpLv10_1_5, "JumpLv10_1_5"},
    {PlayerEState::JumpLv10_1_6, "JumpLv10_1_6"},
    {PlayerEState::AttackLv4_1, "AttackLv4_1"},
    {PlayerEState::AttackLv6_1, "AttackLv6_1"},
    {PlayerEState::Run, "Run"},
    {PlayerEState::Reload, "Reload"},
    {PlayerEState::JumpBossLv15_1, "JumpBossLv15_1"},
    {PlayerEState::JumpBossLv15_3, "JumpBossLv15_3"},
    {PlayerEState::JumpBossLv15_4, "JumpBossLv15_4"},
    {PlayerEState::JumpBossLv15_6, "JumpBossLv15_6"},
    {PlayerEState::JumpBossLv15_7, "JumpBossLv15_7"},
    {PlayerEState::JumpLv11_1_2, "JumpLv11_1_2"},
    {PlayerEState::JumpLv11_2_2, "JumpLv11_2_2"},
    {PlayerEState::JumpLv12_2, "JumpLv12_2"},
    {PlayerEState::JumpLv11_1_1, "JumpLv11_1_1"},
    {PlayerEState::JumpLv11_1_3, "JumpLv11_1_3"},
    {PlayerEState::JumpLv11_2_1, "JumpLv11_2_1"},
    {PlayerEState::JumpLv11_2_3, "JumpLv11_2_3"},
    {PlayerEState::JumpLv13_1_1, "JumpLv13_1_1"},
    {PlayerEState::JumpLv13_1_2, "JumpLv13_1_2"},
    {PlayerEState::JumpLv13_1_3, "JumpLv13_1_3"},
    {PlayerEState::JumpLv16_1, "JumpLv16_1"},
    {PlayerEState::JumpLv16_2_1, "JumpLv16_2_1"},
    {PlayerEState::JumpLv16_2_2, "JumpLv16_2_2"},
    {PlayerEState::JumpLv16_2_3, "JumpLv16_2_3"},
    {PlayerEState::JumpLv16_2_4, "JumpLv16_2_4"},
    {PlayerEState::JumpLv16_2_6, "JumpLv16_2_6"},
    {PlayerEState::JumpLv16_2_7, "JumpLv16_2_7"},
    {PlayerEState::JumpLv18_1_1, "JumpLv18_1_1"},
    {PlayerEState::JumpLv18_1_2, "JumpLv18_1_2"},
    {PlayerEState::JumpLv18_1_3, "JumpLv18_1_3"},
    {PlayerEState::JumpLv18_2_1, "JumpLv18_2_1"},
    {PlayerEState::JumpLv18_2_2, "JumpLv18_2_2"},
    {PlayerEState::JumpLv18_2_3, "JumpLv18_2_3"},
    {PlayerEState::JumpLv18_2_4, "JumpLv18_2_4"},
    {PlayerEState::JumpLv18_2_5, "JumpLv18_2_5"},
    {PlayerEState::AttackLv6_2, "AttackLv6_2"},
    {PlayerEState::JumpLv20_2, "JumpLv20_2"},
    {PlayerEState::JumpLv20_3, "JumpLv20_3"},
    {PlayerEState::JumpLv19_1_1, "JumpLv19_1_1"},
    {PlayerEState::JumpLv19_1_2, "JumpLv19_1_2"},
    {PlayerEState::JumpLv19_1_3, "JumpLv19_1_3"},
    {PlayerEState::JumpLv19_2, "JumpLv19_2"},
    {PlayerEState::JumpLv19_3_1, "JumpLv19_3_1"},
    {PlayerEState::JumpLv19_3_2, "JumpLv19_3_2"},
    {PlayerEState::JumpLv19_3_3, "JumpLv19_3_3"},
    {PlayerEState::JumpLv19_4, "JumpLv19_4"},
    {PlayerEState::JumpLv19_5, "JumpLv19_5"},
    {PlayerEState::JumpLv21_2, "JumpLv21_2"},
    {PlayerEState::JumpLv21_4, "JumpLv21_4"},
    {PlayerEState::JumpLv24_2_1, "JumpLv24_2_1"},
    {PlayerEState::JumpLv24_2_2, "JumpLv24_2_2"},
    {PlayerEState::JumpLv24_2_3, "JumpLv24_2_3"},
    {PlayerEState::AttackLv9_2, "AttackLv9_2"},
    {PlayerEState::JumpLv57, "JumpLv57"},
    {PlayerEState::Idle2, "Idle2"},
}};

}  // namespace

// The returned view points into the table's literals, so callers may keep it.
std::string_view ToString(PlayerEState state) {
    for (const auto& e : kEntries)
        if (e.state == state) return e.name;
    // No row matched. The view is empty and its data() is null, so test it with empty() before
    // handing it to anything that expects a C string.
    return {};
}

// The match is exact and case-sensitive, and spellings differ between rows: "Jumplv1_1_1" is
// found, "JumpLv1_1_1" is not.
std::optional<PlayerEState> PlayerEStateFromName(std::string_view name) {
    for (const auto& e : kEntries)
        if (e.name == name) return e.state;
    // An unknown name gives no value instead of falling back to None, which is itself a row and a
    // valid answer. "JumpLv16_2_5", for example, has no row and ends here, although its neighbours
    // 2_4 and 2_6 are found.
    return std::nullopt;
}

// Checks membership, not a range: a number lying between two known states is still refused when no
// row has it. Use it on raw integers before treating them as a state.
bool IsPlayerEState(int32_t value) { return !ToString(static_cast<PlayerEState>(value)).empty(); }

}  // namespace slowshot
