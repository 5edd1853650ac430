// The day checks of the daily gift and the daily missions.
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/game_manager.h"

namespace slowshot {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The game scene reads this same preference under its own constant, so the two spellings must stay
// equal or its gift reminder stops following this reset.
constexpr std::string_view kDailyGiftCollectedKey = "dailygift.collected";
constexpr std::string_view kGiftBody = "Come and claim your Daily Gift!";
constexpr std::string_view kMissionBody = "Mission has been restart, are you ready to complete?";
constexpr std::string_view kMissionEndingBody =
    "The mission is about to restart quickly complete to receive attractive rewards!";

// FNV-1a: a notification's id only has to be the same for the same text, across runs.
int NotificationId(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    // Clearing the top bit keeps the id from turning negative in the cast to int.
    return static_cast<int>(hash & 0x7fffffffu);
}

LocalNotification Notice(std::string_view title, std::string_view body, seconds delay) {
    LocalNotification n;
    // The id comes from the body because the two mission notices share a title and would otherwise
    // get the same id.
    n.id = NotificationId(body);
    n.title = std::string(title);
    n.body = std::string(body);
    n.delay = delay;
    return n;
}

}  // namespace

// Does nothing while the gift is locked or the countdown still runs. Otherwise it opens one new
// gift day: the collected flag and the video-ad count return to 0, the day number rises by exactly
// one however long the player was away, and the timer restarts.
void GameManager::OnCheckDailyGift() {
    ICurrentUser& user = services().user();
    if (!services().config().IsDailyGiftUnlocked() || user.onlineRewardSchedule().IsCountDown()) return;
    engine::Preferences::Store().SetInt(kDailyGiftCollectedKey, 0);
    user.SetItem(ItemID::VIDEO_ADS, 0);
    user.SetItem(ItemID::DAY, user.GetItem(ItemID::DAY) + 1);
    user.onlineRewardSchedule().OnResetTimer();
    services().notifications().SendNotification(Notice("Daily Gift", kGiftBody, hours(24)));
    user.Save();
}

void GameManager::OnCheckDailyMission() {
    ICustomSchedule& timer = services().user().dailyMissionSchedule();
    if (timer.IsCountDown()) {
        engine::Log::Info("Daily Mission Timer " + timer.GetTimer());
        return;
    }
    engine::Log::Info("Reset Daily Mission");
    timer.OnResetTimer();
    services().dailyQuests().InitNewQuest();
    INotifications& notifications = services().notifications();
    notifications.SendNotification(Notice("Daily Mission", kMissionBody, hours(24)));
    // Due one hour before the notice above, both counted from this reset.
    notifications.SendNotification(Notice("Daily Mission", kMissionEndingBody, hours(23)));
}

}  // namespace slowshot
