/*
 * Converts between popup ids and their names through one table indexed by the enum's value. The
 * same names locate template files and let callers ask for a popup by text.
 */
#include "ui/popup_id.h"

#include <array>

namespace slowshot {
namespace {

// The order must follow the enum's values: PopupPause = 9, so index 9 holds "PopupPause". Swapping
// two entries still compiles but loads the wrong template. An entry too few leaves an empty name
// at the end, while one too many does not compile.
constexpr std::array<std::string_view, kPopupIDCount> kNames{"PopupComingSoon",
                                                             "PopupDailyGift",
                                                             "PopupDailyMission",
                                                             "PopupEditor",
                                                             "PopupEndGameSpinWeapon",
                                                             "PopupGameLose",
                                                             "PopupGameWin",
                                                             "PopupNewOutfit",
                                                             "PopupOutfit",
                                                             "PopupPause",
                                                             "PopupQuitGame",
                                                             "PopupRateGame",
                                                             "PopupSetting",
                                                             "PopupShop",
                                                             "PopupUpdateGame",
                                                             "PopupWarning",
                                                             "PopupWeapon",
                                                             "PopupReborn",
                                                             "PopupSwitchMode",
                                                             "PopupLoading",
                                                             "PopupLeaderBoard",
                                                             "PopupLeaderboardProfile",
                                                             "PopupItemLocked"};

}  // namespace

std::string_view ToString(PopupID id) {
    // A negative value turns into a huge size_t, so the one comparison below covers both ends: -1
    // and 23 both give "PopupUnknown".
    const auto i = static_cast<size_t>(id);
    return i < kNames.size() ? kNames[i] : std::string_view("PopupUnknown");
}

// The match is exact and case-sensitive: "PopupPause" gives id 9, "popuppause" gives none.
std::optional<PopupID> ParsePopupID(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PopupID>(i);
    // The fallback name "PopupUnknown" also ends here, as it is not in the table.
    return std::nullopt;
}

}  // namespace slowshot
