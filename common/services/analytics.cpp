/*
 * Turns typed analytics calls into an event name and a list of text parameters, and passes each to
 * LogEvent. Enum arguments become names through two tables indexed by the enum's number, and
 * numbers become decimal text. Events that carry a level read it from eventLevel() at the moment
 * of the call, so they report the level current then.
 */
#include "common/services/analytics.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/log.h"

namespace slowshot {
namespace {

// The position is the mapping: value 10 reads "PopupPause". Inserting or reordering a name without
// the same change in ELocation shifts what later values report.
constexpr std::array<std::string_view, 17> kLocationNames = {
    "Menu",
    "GamePlay",
    "PopupDailyGift",
    "PopupDailyMission",
    "PopupEndGameBestPrizeShop",
    "PopupEndGameWeaponShop",
    "PopupGameLose",
    "PopupGameWin",
    "PopupNewOutfit",
    "PopupOutfit",
    "PopupPause",
    "PopupSetting",
    "PopupShop",
    "PopupUpdateGame",
    "PopupWeapon",
    "PopupEndGameSpinWeapon",
    "PopupRevive",
};

// Indexed by BtnID in the same way, so value 3 reads "SkipLevel".
constexpr std::array<std::string_view, 7> kButtonNames = {"Close", "OpenByAds", "FreeOpen",  "SkipLevel",
                                                          "Show",  "OpenByGem", "OpenByCoin"};

// A float's shortest text that reads back as the same float ("0.5", "1", "0.33333334").
std::string FloatText(float v) {
    char buffer[32];
    // to_chars writes no terminating zero, so the text ends at result.ptr. The shortest form of a
    // float needs far fewer than 32 characters, so the buffer can't run out.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string_view ToString(ELocation location) {
    // A negative value turns into a huge size_t, so the one comparison below catches both ends: -1
    // and 17 each give "Unknown".
    const auto i = static_cast<size_t>(location);
    return i < kLocationNames.size() ? kLocationNames[i] : "Unknown";
}

std::string_view ToString(BtnID button) {
    const auto i = static_cast<size_t>(button);
    return i < kButtonNames.size() ? kButtonNames[i] : "Unknown";
}

// Joins the two names with an underscore; opened from PopupPause it gives
// "PopupPause_PopupNewOutfit".
std::string NewOutfitLocation(ELocation opener) {
    return std::string(ToString(opener)) + "_" + std::string(ToString(ELocation::PopupNewOutfit));
}

// The name also serves as item_id, so renaming an item changes its id in the events too.
void IAnalytics::OnViewItem(std::string_view itemName, std::string_view location) {
    LogEvent("view_item", {{"item_name", std::string(itemName)},
                           {"item_id", std::string(itemName)},
                           {"location", std::string(location)},
                           {"level", std::to_string(eventLevel())}});
}

// The location is free text here, not an ELocation, so a joined name from NewOutfitLocation fits
// as well.
void IAnalytics::buttonPress(std::string_view location, BtnID button) {
    LogEvent("buttonPress", {{"location", std::string(location)},
                             {"btnID", std::string(ToString(button))},
                             {"level", std::to_string(eventLevel())}});
}

void IAnalytics::menuShowUp(ELocation previous, ELocation location) {
    LogEvent("menuShowUp", {{"prvLocation", std::string(ToString(previous))},
                            {"location", std::string(ToString(location))}});
}

// Unlike buttonPress, this takes the button as text and sends it unchecked, and it adds no level.
void IAnalytics::btnShowUp(ELocation previous, ELocation location, std::string_view btnID,
                           std::string_view btnStatus) {
    LogEvent("btnShowUp", {{"prvLocation", std::string(ToString(previous))},
                           {"location", std::string(ToString(location))},
                           {"btnID", std::string(btnID)},
                           {"btnStatus", std::string(btnStatus)}});
}

void IAnalytics::videoAds(std::string_view location) {
    LogEvent("videoAds", {{"location", std::string(location)}, {"level", std::to_string(eventLevel())}});
}

// The quest id goes out as a bare number; questType is what tells secret quest 2 from normal quest
// 2.
void IAnalytics::dailyQuestAdd(bool isSecret, int questID) {
    LogEvent("dailyQuestAdd",
             {{"questType", isSecret ? "secret" : "normal"}, {"questID", std::to_string(questID)}});
}

void IAnalytics::dailyQuestCompleted(bool isSecret, int questID) {
    LogEvent("dailyQuestCompleted",
             {{"questType", isSecret ? "secret" : "normal"}, {"questID", std::to_string(questID)}});
}

namespace {
// Shared by earning and spending, so both events keep the same keys and differ only in their name.
// The item name fills three of them, and the level comes in as an argument because a free function
// has no eventLevel() to ask.
EventParameters CurrencyParameters(std::string_view itemName, int value, std::string_view location,
                                   int level) {
    return {{"item_name", std::string(itemName)},
            {"item_id", std::string(itemName)},
            {"virtual_currency_name", std::string(itemName)},
            {"value", std::to_string(value)},
            {"location", std::string(location)},
            {"level", std::to_string(level)}};
}
}  // namespace

void IAnalytics::earn_virtual_currency(std::string_view itemName, int value, std::string_view location) {
    LogEvent("earn_virtual_currency", CurrencyParameters(itemName, value, location, eventLevel()));
}

// The value is sent as given, with no sign added: spending 50 reports "50", and only the event
// name marks it as an expense.
void IAnalytics::spend_virtual_currency(std::string_view itemName, int value, std::string_view location) {
    LogEvent("spend_virtual_currency", CurrencyParameters(itemName, value, location, eventLevel()));
}

void IAnalytics::winrate(int checkpoint_current, std::string_view status, int firstWinCount,
                         float percent_complete, int time_ingame) {
    // NaN compares false both ways; it reads as nothing reached.
    const float fraction = percent_complete >= 0.0f ? std::min(percent_complete, 1.0f) : 0.0f;
    LogEvent("winrate", {{"level", std::to_string(eventLevel())},
                         {"gameMode", eventGameMode()},
                         {"checkpoint", std::to_string(checkpoint_current)},
                         {"status", std::string(status)},
                         {"firstWinCount", std::to_string(firstWinCount)},
                         {"percent_complete", FloatText(fraction)},
                         {"time_ingame", std::to_string(time_ingame)}});
}

void IAnalytics::level_up() {
    // Read once so that the event and the log line show the same level.
    const int level = eventLevel();
    LogEvent("level_up", {{"level", std::to_string(level)}});
    engine::Log::Info("level_up: " + std::to_string(level));
}

}  // namespace slowshot
