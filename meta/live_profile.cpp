/*
 * Registers three adapters through which the game reaches the profile, the run's mode and the
 * configuration. Each call goes to the process-wide owner of that data, so replacing the owner's
 * object needs no new installation. Reads of mode and level ask LevelSelection first, and
 * checkpoint and failure counts come from its record while the chosen level differs from the
 * player's own. Setters write to the profile or the assistant, not to the selection.
 */
#include "meta/live_profile.h"

#include <memory>

#include "common/services/services.h"
#include "engine/core/object.h"

#include "meta/config_data_manager.h"
#include "meta/current_user.h"
#include "meta/custom_schedule.h"
#include "meta/feature_unlock_config.h"
#include "meta/game_config.h"
#include "meta/level_selection.h"
#include "meta/outfit_data_manager.h"
#include "meta/profile_assistant.h"

namespace slowshot {
namespace {

// The pointer is null until CurrentUserAdapter sets it, which it does before handing the object
// out.
class ScheduleAdapter final : public ICustomSchedule {
public:
    CustomSchedule* schedule = nullptr;
    bool IsCountDown() const override { return schedule->IsCountDown(); }
    void OnResetTimer() override { schedule->OnResetTimer(); }
    std::string GetTimer() const override { return schedule->GetTimer(); }
};

// Reads CurrentUser::main() on every call, so a profile replaced mid-run (ClearData) is followed.
// A level chosen outside the player's progress (LevelSelection) stands in for the profile's level.
class CurrentUserAdapter final : public engine::Object, public ICurrentUser {
public:
    // value_or evaluates its argument first, so a live profile is needed even when a mode is
    // chosen. While one is chosen, SetGameMode changes the profile but not this result.
    GameMode gameMode() const override { return LevelSelection::mode().value_or(user()->gameMode); }
    void SetGameMode(GameMode mode) override { user()->gameMode = mode; }
    int level() const override {
        // The mode compared is the assistant's, not this view's gameMode(): level 12 chosen for
        // Head_Shot has no effect while the assistant is in Normal.
        return LevelSelection::LevelFor(ProfileAssistant::ActiveGameMode()).value_or(user()->level());
    }
    int GetCheckPoint() const override {
        if (RecordApart()) return LevelSelection::record().current_checkpoint;
        return user()->GetCheckPoint();
    }
    std::optional<int> FailedCount(int level) const override {
        // The separate record covers the chosen level alone. With 12 chosen and the player on 5,
        // FailedCount(12) reads it, while FailedCount(5) still looks in the profile's sessions.
        if (RecordApart() && level == this->level()) return LevelSelection::record().failedCount;
        const auto& sessions = user()->sessions();
        auto it = sessions.find(level);
        if (it == sessions.end()) return std::nullopt;
        return it->second.failedCount;
    }
    int GetItem(ItemID item) override { return (*user())[item]; }
    void SetItem(ItemID item, int count) override { user()->Set(item, count); }
    ICustomSchedule& onlineRewardSchedule() override {
        // Pointed anew on each call, so the next access after a profile swap reaches the new
        // schedule. Fetch the reference again after a swap instead of keeping it.
        onlineReward_.schedule = &user()->onlineRewardSchedule;
        return onlineReward_;
    }
    ICustomSchedule& dailyMissionSchedule() override {
        dailyMission_.schedule = &user()->dailyMissionSchedule;
        return dailyMission_;
    }
    int NewOutfitProgress() const override { return OutfitDataManager::NewOutfitProgress(); }
    void SetNewOutfitProgress(int progress) override { OutfitDataManager::SetNewOutfitProgress(progress); }
    void Save() override { user()->Save(); }

private:
    static CurrentUser* user() { return CurrentUser::main(); }
    static bool RecordApart() {
        // Compares against the profile's level, not this view's level(), which would return the
        // chosen level itself and make the two equal every time.
        return LevelSelection::KeepsRecordApart(ProfileAssistant::ActiveGameMode(), user()->level());
    }
    ScheduleAdapter onlineReward_, dailyMission_;
};

// Unlike ActiveGameMode(), which falls back to Normal, both calls need a live assistant.
class ProfileAssistantAdapter final : public engine::Object, public IProfileAssistant {
public:
    GameMode gameMode() const override { return ProfileAssistant::main()->gameMode; }
    void SetGameMode(GameMode mode) override { ProfileAssistant::main()->gameMode = mode; }
};

class GameConfigAdapter final : public engine::Object, public IGameConfig {
public:
    int ShowShopEndGameLevels() const override { return config().ShowShopEndGameLevels; }
    float getShowTimeScale(int chapterId) const override { return config().getShowTimeScale(chapterId); }
    int getRebornCount() const override { return config().getRebornCount(); }
    int OutfitProgressPerLevel() const override { return config().OutfitProgressPerLevel; }
    int OutfitProgressPerBossLevel() const override { return config().OutfitProgressPerBossLevel; }
    int OutfitProgressPerLevelHeadShot() const override { return config().OutfitProgressPerLevelHeadShot; }
    int OutfitProgressPerBossLevelHeadShot() const override {
        return config().OutfitProgressPerBossLevelHeadShot;
    }
    bool IsDailyGiftUnlocked() const override {
        const FeatureUnlockConfig* features = ConfigDataManager::Instance().GetFeatureUnlockConfig();
        // Without a feature configuration the daily gift counts as unlocked.
        return !features || features->IsUnlocked(FeatureID::DailyGift);
    }

private:
    // A configuration that would not load reads as its designed defaults.
    static const GameConfig& config() {
        // Static because config() returns a reference, which must outlive the call.
        static const GameConfig defaults;
        const GameConfig* loaded = ConfigDataManager::Instance().GetGameConfig();
        return loaded ? *loaded : defaults;
    }
};

}  // namespace

void InstallLiveProfile(Services& services) {
    services.Own<ICurrentUser>(std::make_shared<CurrentUserAdapter>());
    services.Own<IProfileAssistant>(std::make_shared<ProfileAssistantAdapter>());
    services.Own<IGameConfig>(std::make_shared<GameConfigAdapter>());
}

}  // namespace slowshot
