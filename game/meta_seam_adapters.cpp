/*
 * Puts the player's profile, the schedules and the configs behind the seam interfaces, so callers
 * need not know the meta classes. Each Part function hands out one static adapter shared by its
 * callers, who do not own it, and most return null while the object behind it is absent. The user
 * and profile adapters look up the main instance on every call, whereas the config adapters hold a
 * pointer that their Part function refreshes.
 */
#include "game/meta_seam_adapters.h"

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

class ScheduleAdapter final : public ICustomScheduleSeam {
public:
    // Borrowed from the current user and set just before the adapter is handed out; the methods
    // use it unchecked.
    CustomSchedule* schedule = nullptr;
    bool IsCountDown() const override { return schedule->IsCountDown(); }
    void OnResetTimer() override { schedule->OnResetTimer(); }
    std::string GetTimer() const override { return schedule->GetTimer(); }
};

// Reads CurrentUser::main() on every call, so a profile replaced mid-run (ClearData) is followed.
// A level chosen outside the player's progress (LevelSelection) stands in for the profile's level.
class CurrentUserAdapter final : public ICurrentUserSeam {
public:
    // The argument of value_or is evaluated even when a mode was selected, so a current user must
    // exist in both cases.
    GameMode gameMode() const override { return LevelSelection::mode().value_or(user()->gameMode); }
    int level() const override {
        return LevelSelection::LevelFor(ProfileAssistant::ActiveGameMode()).value_or(user()->level());
    }
    int GetCheckPoint() const override {
        if (RecordApart()) return LevelSelection::record().current_checkpoint;
        return user()->GetCheckPoint();
    }
    std::optional<int> FailedCount(int level) const override {
        // Only the level being played takes its count from the separate record; other levels still
        // use the profile's sessions.
        if (RecordApart() && level == this->level()) return LevelSelection::record().failedCount;
        const auto& sessions = user()->sessions();
        auto it = sessions.find(level);
        // No value means the level has no session, which differs from a session with zero
        // failures.
        if (it == sessions.end()) return std::nullopt;
        return it->second.failedCount;
    }
    int GetItem(ItemID item) override { return (*user())[item]; }
    void SetItem(ItemID item, int count) override { user()->Set(item, count); }
    // The same wrapper is returned each time and pointed at the present user's schedule. After the
    // profile is replaced, call this again rather than keep the old reference, which still points
    // at the former user's schedule.
    ICustomScheduleSeam& onlineRewardSchedule() override {
        onlineReward_.schedule = &user()->onlineRewardSchedule;
        return onlineReward_;
    }
    ICustomScheduleSeam& dailyMissionSchedule() override {
        dailyMission_.schedule = &user()->dailyMissionSchedule;
        return dailyMission_;
    }
    void Save() override { user()->Save(); }

private:
    static CurrentUser* user() { return CurrentUser::main(); }
    // Compares against the profile's own level, not level(), which may already be the selected
    // one.
    static bool RecordApart() {
        return LevelSelection::KeepsRecordApart(ProfileAssistant::ActiveGameMode(), user()->level());
    }
    ScheduleAdapter onlineReward_, dailyMission_;
};

class ProfileAssistantAdapter final : public IProfileAssistantSeam {
public:
    GameMode gameMode() const override { return ProfileAssistant::main()->gameMode; }
    void SetGameMode(GameMode mode) override { ProfileAssistant::main()->gameMode = mode; }
};

class GameConfigAdapter final : public IGameConfigSeam {
public:
    const GameConfig* config = nullptr;
    int ShowShopEndGameLevels() const override { return config->ShowShopEndGameLevels; }
    float getShowTimeScale(int chapterId) const override { return config->getShowTimeScale(chapterId); }
    int getRebornCount() const override { return config->getRebornCount(); }
    int OutfitProgressPerLevel() const override { return config->OutfitProgressPerLevel; }
    int OutfitProgressPerBossLevel() const override { return config->OutfitProgressPerBossLevel; }
    int OutfitProgressPerLevelHeadShot() const override { return config->OutfitProgressPerLevelHeadShot; }
    int OutfitProgressPerBossLevelHeadShot() const override {
        return config->OutfitProgressPerBossLevelHeadShot;
    }
};

class FeatureUnlockConfigAdapter final : public IFeatureUnlockConfigSeam {
public:
    const FeatureUnlockConfig* config = nullptr;
    bool IsDailyGiftUnlocked() const override { return config->IsUnlocked(FeatureID::DailyGift); }
};

// Forwards to static functions and needs no instance, which is why its Part function has no null
// case.
class OutfitDataManagerAdapter final : public IOutfitDataManagerSeam {
public:
    int NewOutfitProgress() const override { return OutfitDataManager::NewOutfitProgress(); }
    void SetNewOutfitProgress(int progress) override { OutfitDataManager::SetNewOutfitProgress(progress); }
};

}  // namespace

// The null check covers only the moment of the call, while the adapter's methods rely on a current
// user each time they run.
ICurrentUserSeam* CurrentUserPart() {
    static CurrentUserAdapter adapter;
    return CurrentUser::main() ? &adapter : nullptr;
}

IProfileAssistantSeam* ProfileAssistantPart() {
    static ProfileAssistantAdapter adapter;
    return ProfileAssistant::main() ? &adapter : nullptr;
}

// Call this before using the adapter: it fetches the config anew, and earlier holders of the
// shared adapter see the new pointer as well.
IGameConfigSeam* GameConfigPart() {
    static GameConfigAdapter adapter;
    adapter.config = ConfigDataManager::Instance().GetGameConfig();
    return adapter.config ? &adapter : nullptr;
}

IFeatureUnlockConfigSeam* FeatureUnlockConfigPart() {
    static FeatureUnlockConfigAdapter adapter;
    adapter.config = ConfigDataManager::Instance().GetFeatureUnlockConfig();
    return adapter.config ? &adapter : nullptr;
}

IOutfitDataManagerSeam* OutfitDataManagerPart() {
    static OutfitDataManagerAdapter adapter;
    return &adapter;
}

}  // namespace slowshot
