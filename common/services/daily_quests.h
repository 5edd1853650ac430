#pragma once

#include <string_view>

namespace slowshot {

/// The daily missions (`DailyQuestManager`).
class IDailyQuests {
public:
    virtual ~IDailyQuests() = default;
    /// The one progress call; `questType` is the DailyQuestType member's name ("Fire_Bullets").
    virtual void AchieveQuest(std::string_view questType, int amount) = 0;
    /// Draws the new day's missions.
    virtual void InitNewQuest() = 0;
    /// Whether a mission is complete and its reward not yet taken.
    virtual bool HasCompletedQuest() const = 0;
};

/// The daily missions gameplay advances (DailyQuestType members' names).
inline constexpr std::string_view kFireBulletsQuest = "Fire_Bullets";
inline constexpr std::string_view kKillEnemiesQuest = "Kill_Enemies";
inline constexpr std::string_view kKillFlyEnemiesQuest = "Kill_Fly_Enemies";
inline constexpr std::string_view kKillBossesQuest = "Kill_Bosses";
inline constexpr std::string_view kScoreHeadshotsQuest = "Score_Headshots";
inline constexpr std::string_view kExplodeBarrelsQuest = "Explode_Barels";

}  // namespace slowshot
