/*
 * Keeps the one live player profile and converts profiles to and from the "user" XML element.
 * Loading starts from a default profile, fills it from the element and falls back to a fresh
 * default when the element is refused; SetMain then puts the result in the slot that main() reads
 * and registers its timers. Inventory and level records change in memory only, until Save hands
 * the live profile to the device store and raises onSaved. The slot must be filled before the
 * timers are registered, because a timer saves its profile only when main() returns that profile.
 */
#include "meta/current_user.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "meta/profile_assistant.h"
#include "meta/true_time.h"
#include "meta/user_utils.h"
#include "meta/xml_number.h"

namespace slowshot {
namespace {

// The slot is built on the first call, so it does not depend on the order in which static objects
// are initialised. It is returned by reference because SetMain replaces what it holds.
std::unique_ptr<CurrentUser>& MainSlot() {
    static std::unique_ptr<CurrentUser> main;
    return main;
}

std::string DeviceUniqueIdentifier() {
    // This has to stay a reference: the id is loaded only while it is empty, and the return line
    // then reads it from the same object. A copy taken here would still hold the empty id.
    engine::DeviceFacts& facts = engine::Device::Current();
    if (facts.installId.empty()) engine::Device::LoadOrCreateInstallId(engine::Preferences::Store());
    return facts.installId;
}

void WriteSessions(engine::XmlElement& parent, const char* name, const User::Sessions& sessions) {
    engine::XmlElement& list = parent.AppendChild(name);
    for (const auto& [level, statistic] : sessions) {
        engine::XmlElement& session = list.AppendChild("session");
        WriteIntAttribute(session, "level", level);
        statistic.Serialize(session);
    }
}

// An absent list is no progress; a present one must be whole.
bool ReadSessions(engine::XmlNode parent, const char* name, User::Sessions& out) {
    const engine::XmlNode list = parent.Child(name);
    if (!list) return true;
    for (const engine::XmlNode session : list.Children("session")) {
        const std::optional<int32_t> level = ReadInt32Attribute(session, "level");
        const std::optional<LevelStatistic> statistic = LevelStatistic::Deserialize(session);
        // One bad session refuses the whole list. Entries read before it stay in `out`, but
        // TryDeserialize then discards the profile that holds them.
        if (!level || !statistic) return false;
        // A level listed twice keeps its last record.
        out[*level] = *statistic;
    }
    return true;
}

// Copies the attribute `name` of `element` into `out` when it is there.
void CopyAttribute(engine::XmlNode element, const char* name, std::string& out) {
    if (const auto value = element.Attribute(name)) out = *value;
}

}  // namespace

// Members are initialised in the order the class declares them, so userID copies `deviceId` before
// hardwareID moves it away. Swapping the two declarations would build userID from a moved-from
// string. The mission timer alone passes true, so it starts its countdown by itself when
// registered.
CurrentUser::CurrentUser(std::string deviceId)
    : onlineRewardSchedule(this, "OnlineRewardSchedule", onlineRewardTimeSpan, false),
      dailyMissionSchedule(this, "DailyMissionSchedule", dailyMissionTimeSpan, true),
      FreeCoinSchedule(this, "FreeCoinSchedule", FreeCoinTimeSpan, false),
      FreeGemSchedule(this, "FreeGemSchedule", FreeGemTimeSpan, false),
      userID(deviceId),
      hardwareID(std::move(deviceId)) {}

std::unique_ptr<CurrentUser> CurrentUser::CreateDefault() {
    return std::make_unique<CurrentUser>(DeviceUniqueIdentifier());
}

CurrentUser* CurrentUser::main() { return MainSlot().get(); }

void CurrentUser::SetMain(std::unique_ptr<CurrentUser> user) {
    // The old profile goes only once the new one is in place; its timers leave the clock with it.
    std::unique_ptr<CurrentUser> previous = std::exchange(MainSlot(), std::move(user));
    previous.reset();
    // `user` has been moved from, so the new profile is read back from the slot. A null argument
    // just clears the live profile and registers nothing.
    CurrentUser* live = MainSlot().get();
    if (!live) return;
    TrueTime::Schedule(live->onlineRewardSchedule);
    TrueTime::Schedule(live->dailyMissionSchedule);
    // The flag is set only at the end of TryDeserialize, so a new default profile does not
    // register these two timers here.
    if (live->readFromSave_) {
        TrueTime::Schedule(live->FreeCoinSchedule);
        TrueTime::Schedule(live->FreeGemSchedule);
    }
}

int32_t CurrentUser::operator[](ItemID item) {
    if (auto it = inventory.find(item); it != inventory.end()) return it->second;
    if (const ProfileAssistant* assistant = ProfileAssistant::main())
        for (const InitialItem& initial : assistant->firstStartInventory)
            if (initial.type == item) {
                // Storing the starting count makes later lookups end at the first branch and lets
                // Serialize write it. With a starting count of 5, the first read stores and
                // returns 5; after Set(item, 0) the stored 0 is found, so the 5 is not granted
                // again.
                inventory[item] = initial.initialCount;
                return initial.initialCount;
            }
    return 0;
}

void CurrentUser::Set(ItemID item, int32_t value) {
    // The report comes before the store, so a handler that looks in `inventory` still finds the
    // previous balance. Going from 80 to 100 coins reports 100, and setting 0 reports nothing.
    if (item == ItemID::COIN && value >= 1 && onEarnCoin) onEarnCoin(value);
    inventory[item] = value;
}

void CurrentUser::Save() {
    if (this != main()) {
        engine::Log::Warning(
            "profile: a profile that is not the live one asked to be saved; nothing was written");
        return;
    }
    UserUtils::WriteProfileOnDevice(*this);
    onSaved.Raise();
}

void CurrentUser::UpdateLevelStatistic(int32_t level, const std::function<void(LevelStatistic&)>& action) {
    // try_emplace leaves an existing record as it is and adds a default one only for a new level.
    // The record is created even when `action` is empty.
    LevelStatistic& statistic = sessions().try_emplace(level).first->second;
    if (action) action(statistic);
}

engine::XmlElement CurrentUser::Serialize() const {
    engine::XmlElement user("user");
    if (lastSave) WriteIntAttribute(user, "lastSave", lastSave->ticks);
    user.SetAttribute("id", userID);
    user.SetAttribute("device", hardwareID);
    user.SetAttribute("name", name);
    user.SetAttribute("facebookID", socialLoginId);
    WriteIntAttribute(user, "outfit", static_cast<int32_t>(outfit));
    WriteIntAttribute(user, "weapon", static_cast<int32_t>(weapon));
    WriteIntAttribute(user, "gameMode", static_cast<int32_t>(gameMode));

    // Idle timers get their element too, just without a "time" attribute, because TryDeserialize
    // refuses a profile that lacks one of these four elements.
    onlineRewardSchedule.Serialize(user.AppendChild(Str_onlineReward_Element));
    dailyMissionSchedule.Serialize(user.AppendChild(Str_DailyMission_Element));
    FreeCoinSchedule.Serialize(user.AppendChild(Str_FreeCoin_Element));
    FreeGemSchedule.Serialize(user.AppendChild(Str_FreeGem_Element));

    // Appended even when the inventory is empty, since loading requires the element to be present.
    engine::XmlElement& items = user.AppendChild("inventory");
    for (const auto& [item, count] : inventory) {
        engine::XmlElement& entry = items.AppendChild("item");
        WriteIntAttribute(entry, "item", static_cast<int32_t>(item));
        WriteIntAttribute(entry, "count", count);
    }
    WriteSessions(user, "sessions", sessionsNormal);
    WriteSessions(user, "sessionsheadshot", sessionsHeadShot);
    return user;
}

std::unique_ptr<CurrentUser> CurrentUser::Deserialize(engine::XmlNode element) {
    if (auto user = TryDeserialize(element)) return user;
    return CreateDefault();
}

std::unique_ptr<CurrentUser> CurrentUser::TryDeserialize(engine::XmlNode element) {
    if (element.name() != "user") return nullptr;
    // Starting from a default gives absent attributes their values. Each refusal below returns
    // null and destroys this half-filled profile, so a caller gets a complete one or none.
    auto user = CreateDefault();

    // Optional attributes: absent keeps the default, present must parse.
    if (element.Attribute("lastSave")) {
        const auto ticks = ReadInt64Attribute(element, "lastSave");
        if (!ticks || !DateTime::IsValidTicks(*ticks)) return nullptr;
        user->lastSave = DateTime{*ticks};
    }
    CopyAttribute(element, "id", user->userID);
    CopyAttribute(element, "device", user->hardwareID);
    CopyAttribute(element, "name", user->name);
    CopyAttribute(element, "facebookID", user->socialLoginId);
    if (element.Attribute("outfit")) {
        const auto v = ReadInt32Attribute(element, "outfit");
        if (!v) return nullptr;
        user->outfit = static_cast<ItemID>(*v);
    }
    if (element.Attribute("weapon")) {
        const auto v = ReadInt32Attribute(element, "weapon");
        if (!v) return nullptr;
        user->weapon = static_cast<ItemID>(*v);
    }
    if (element.Attribute("gameMode")) {
        const auto v = ReadInt32Attribute(element, "gameMode");
        // The number is checked against the two modes before the cast, so a loaded profile cannot
        // carry a mode the enumeration does not name.
        if (!v ||
            (*v != static_cast<int32_t>(GameMode::Normal) && *v != static_cast<int32_t>(GameMode::Head_Shot)))
            return nullptr;
        user->gameMode = static_cast<GameMode>(*v);
    }

    const engine::XmlNode items = element.Child("inventory");
    if (!items) return nullptr;
    for (const engine::XmlNode entry : items.Children("item")) {
        const auto item = ReadInt32Attribute(entry, "item");
        const auto count = ReadInt32Attribute(entry, "count");
        if (!item || !count) return nullptr;
        // An item listed twice keeps the last count.
        user->inventory[static_cast<ItemID>(*item)] = *count;
    }
    if (!ReadSessions(element, "sessions", user->sessionsNormal)) return nullptr;
    if (!ReadSessions(element, "sessionsheadshot", user->sessionsHeadShot)) return nullptr;

    // The delays and flags are the profile's own; only the expiry comes from the save.
    const std::pair<const char*, CustomSchedule*> timers[] = {
        {Str_onlineReward_Element, &user->onlineRewardSchedule},
        {Str_DailyMission_Element, &user->dailyMissionSchedule},
        {Str_FreeCoin_Element, &user->FreeCoinSchedule},
        {Str_FreeGem_Element, &user->FreeGemSchedule},
    };
    for (const auto& [name, timer] : timers) {
        const engine::XmlNode timerElement = element.Child(name);
        // An element without "time" loads as an idle timer; a missing element or an unreadable
        // time refuses the profile.
        if (!timerElement || !timer->Deserialize(timerElement)) return nullptr;
    }
    user->readFromSave_ = true;
    return user;
}

}  // namespace slowshot
