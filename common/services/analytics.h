#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace slowshot {

/// An event's parameters, in the order they are sent; every value is text.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

/// Screens an event happened on (`ELocation`); events carry the member's name.
enum class ELocation {
    Menu = 0,
    GamePlay = 1,
    PopupDailyGift = 2,
    PopupDailyMission = 3,
    PopupEndGameBestPrizeShop = 4,
    PopupEndGameWeaponShop = 5,
    PopupGameLose = 6,
    PopupGameWin = 7,
    PopupNewOutfit = 8,
    PopupOutfit = 9,
    PopupPause = 10,
    PopupSetting = 11,
    PopupShop = 12,
    PopupUpdateGame = 13,
    PopupWeapon = 14,
    PopupEndGameSpinWeapon = 15,
    PopupRevive = 16,
};

/// The buttons of the reward screens (`BtnID`); sent as the member's name.
enum class BtnID {
    Close = 0,
    OpenByAds = 1,
    FreeOpen = 2,
    SkipLevel = 3,
    Show = 4,
    OpenByGem = 5,
    OpenByCoin = 6
};

std::string_view ToString(ELocation location);
std::string_view ToString(BtnID button);
/// The location of the new-item screen opened by `opener`: "PopupGameWin_PopupNewOutfit".
std::string NewOutfitLocation(ELocation opener);

/// Analytics (`AnalyticsManager`). Every operation is fire-and-forget: it returns at once and never
/// fails towards the caller. The implementation sends LogEvent and OnSetProperty; the named events
/// below build their parameters, in the order the analytics catalogue gives, and send through them.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void LogEvent(std::string_view name, const EventParameters& parameters) = 0;
    /// A user property; any error is swallowed.
    virtual void OnSetProperty(std::string_view key, std::string_view value) = 0;

    void LogEvent(std::string_view name) { LogEvent(name, {}); }

    void OnViewItem(std::string_view itemName, std::string_view location);
    void buttonPress(std::string_view location, BtnID button);
    void menuShowUp(ELocation previous, ELocation location);
    void btnShowUp(ELocation previous, ELocation location, std::string_view btnID,
                   std::string_view btnStatus);
    void videoAds(std::string_view location);
    void dailyQuestAdd(bool isSecret, int questID);
    void dailyQuestCompleted(bool isSecret, int questID);
    /// `itemName` is the item's name ("COIN"); it is sent as the item, its id and the currency.
    void earn_virtual_currency(std::string_view itemName, int value, std::string_view location);
    void spend_virtual_currency(std::string_view itemName, int value, std::string_view location);
    /// `percent_complete` is clamped to 0..1; `time_ingame` is whole seconds.
    void winrate(int checkpoint_current, std::string_view status, int firstWinCount, float percent_complete,
                 int time_ingame);
    void level_up();
    void tutorial_begin() { LogEvent("tutorial_begin"); }
    void tutorial_complete() { LogEvent("tutorial_complete"); }

protected:
    /// The profile's level at the moment of the call (the `level` parameter).
    virtual int eventLevel() const = 0;
    /// The active game mode's name (the `gameMode` parameter).
    virtual std::string eventGameMode() const = 0;
};

}  // namespace slowshot
