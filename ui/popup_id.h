#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace slowshot {

/// Every popup; a popup's template is found by the member's name ("Popups/PopupPause").
enum class PopupID : int32_t {
    PopupComingSoon = 0,
    PopupDailyGift = 1,
    PopupDailyMission = 2,
    PopupEditor = 3,
    PopupEndGameSpinWeapon = 4,
    PopupGameLose = 5,
    PopupGameWin = 6,
    PopupNewOutfit = 7,
    PopupOutfit = 8,
    PopupPause = 9,
    PopupQuitGame = 10,
    PopupRateGame = 11,
    PopupSetting = 12,
    PopupShop = 13,
    PopupUpdateGame = 14,
    PopupWarning = 15,
    PopupWeapon = 16,
    PopupReborn = 17,
    PopupSwitchMode = 18,
    PopupLoading = 19,
    PopupLeaderBoard = 20,
    PopupLeaderboardProfile = 21,
    PopupItemLocked = 22,
};

inline constexpr int kPopupIDCount = 23;

std::string_view ToString(PopupID id);
/// The member with this name, or none.
std::optional<PopupID> ParsePopupID(std::string_view name);

}  // namespace slowshot
