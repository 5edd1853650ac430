#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/item_id.h"
#include "common/multicast.h"
#include "engine/core/xml.h"
#include "meta/custom_schedule.h"
#include "meta/date_time.h"
#include "meta/user.h"

namespace slowshot {

/// The live profile: the persisted record plus inventory, identity and the four timers.
/// @warning Timers point back at their profile, so a profile never moves; it lives in a unique_ptr.
class CurrentUser final : public User {
public:
    static constexpr const char* Str_onlineReward_Element = "onlineReward_Element";
    static constexpr TimeSpan onlineRewardTimeSpan = TimeSpan::FromDays(1);
    static constexpr const char* Str_DailyMission_Element = "dailyMission_Element";
    static constexpr TimeSpan dailyMissionTimeSpan = TimeSpan::FromDays(1);
    static constexpr const char* Str_FreeCoin_Element = "freecoin_Element";
    static constexpr TimeSpan FreeCoinTimeSpan = TimeSpan::FromHours(3);
    static constexpr const char* Str_FreeGem_Element = "freegem_Element";
    static constexpr TimeSpan FreeGemTimeSpan = TimeSpan::FromHours(3);

    /// A new default profile whose user and hardware ids are `deviceId`.
    explicit CurrentUser(std::string deviceId);
    CurrentUser(const CurrentUser&) = delete;
    CurrentUser& operator=(const CurrentUser&) = delete;

    /// A new default profile for this device (its install id).
    static std::unique_ptr<CurrentUser> CreateDefault();

    /// The live profile, or null before the profile owner has loaded one.
    static CurrentUser* main();
    /// Makes `user` the live profile (the previous one is destroyed), then registers its daily-gift and
    /// daily-mission timers, and for a profile read from a save its free-coin and free-gem timers too.
    /// Registration may save the new profile (a new mission day starts counting by itself).
    static void SetMain(std::unique_ptr<CurrentUser> user);

    /// The count of `item`. An item never touched takes its starting count from the profile owner's
    /// `firstStartInventory`, which is then kept; an item in neither gives 0 and is not added.
    int32_t operator[](ItemID item);
    /// Stores `value` under `item`; does not save. A coin balance of 1 or more is first reported to
    /// `onEarnCoin` (the balance, not the difference).
    void Set(ItemID item, int32_t value);

    /// Writes the profile to the preference store and refreshes every item counter.
    /// @warning Only the live profile saves; on any other this logs and does nothing.
    void Save();
    /// Runs `action` on the record of `level` in the active mode, creating a default one when absent.
    /// Does not save.
    void UpdateLevelStatistic(int32_t level, const std::function<void(LevelStatistic&)>& action);

    /// The "user" element that stores the profile.
    engine::XmlElement Serialize() const;
    /// The profile stored in a "user" element, or a new default profile when anything in it is missing
    /// or does not parse. Registers nothing and saves nothing.
    static std::unique_ptr<CurrentUser> Deserialize(engine::XmlNode element);
    /// As Deserialize, but null when the element is refused.
    static std::unique_ptr<CurrentUser> TryDeserialize(engine::XmlNode element);

    /// Told the new coin balance whenever it is set to 1 or more; the daily missions credit `Earn_Coin`.
    static inline std::function<void(int32_t balance)> onEarnCoin;
    /// Raised after every save of the live profile: the item counters on screen read their counts.
    static inline Multicast<> onSaved;

    CustomSchedule onlineRewardSchedule;
    CustomSchedule dailyMissionSchedule;
    CustomSchedule FreeCoinSchedule;
    CustomSchedule FreeGemSchedule;
    std::string userID;
    std::string hardwareID;
    std::map<ItemID, int32_t> inventory;
    /// Carried through load and save; nothing in the game sets or reads it.
    std::optional<DateTime> lastSave;

private:
    bool readFromSave_ = false;
};

}  // namespace slowshot
