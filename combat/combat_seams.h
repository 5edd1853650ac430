#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

// What guns and bullets need of parts built elsewhere. Each interface is named after the class
// that fills it; until that class installs itself, CombatSeams hands out a stand-in that does
// nothing (no tutorial, no HUD, no effects, no mission progress).

namespace slowshot {

/// What guns, enemies and props ask of the HUD controller, `GameScene`: the tutorial and the
/// magazine counter (`CapacityUI`), which GameScene drives.
class IGameSceneGunSeam {
public:
    virtual ~IGameSceneGunSeam() = default;
    /// Whether the first-level tutorial is showing (`isShowTutorial`): an empty gun still fires.
    virtual bool isShowTutorial() const = 0;
    /// The level's tutorial opens (an enemy, barrel or trap on a tutorial level asks for it).
    virtual void OnShowTutorial() = 0;
    virtual void OnEndTutorial() = 0;
    /// The counter appears showing `capacity` (`CapacityUI.Show`).
    virtual void ShowCapacity(int capacity) = 0;
    /// A reload: the counter plays "Up" and shows `capacity`.
    virtual void ReloadCapacity(int capacity) = 0;
    /// A shot: the counter plays "Down" and shows `capacity` (never negative).
    virtual void CapacityDown(int capacity) = 0;
};

/// What the player's gun asks of `DailyQuestManager`: the one progress call.
class IDailyQuestManagerQuestSeam {
public:
    virtual ~IDailyQuestManagerQuestSeam() = default;
    /// `questType` is the DailyQuestType member's name ("Fire_Bullets").
    virtual void AchieveQuest(std::string_view questType, int amount) = 0;
};

/// What bullets ask of `FxManager`. Each call returns the spawned effect's object, or null.
/// Positions are world positions; `direction` becomes the effect's up axis.
class IFxManagerSeam {
public:
    virtual ~IFxManagerSeam() = default;
    virtual engine::GameObject* CreateBlood(engine::Vec3 pos, engine::Vec2 direction) = 0;
    /// The dust of a bullet hitting the ground, tinted `color`.
    virtual engine::GameObject* CreateFxGround(engine::Vec3 pos, engine::Vec2 direction,
                                               engine::Color color) = 0;
    virtual engine::GameObject* CreateFxNo(engine::Vec3 pos, bool skipAutoDestroy) = 0;
    /// A particle template a bullet brings, by its name in the effect templates.
    virtual engine::GameObject* CreateFxParticle(std::string_view templateName, engine::Vec3 pos,
                                                 engine::Vec2 direction) = 0;
};

/// What enemies and props ask of `FxManager` beyond the bullets' effects; world positions.
class IFxManagerEnemySeam {
public:
    virtual ~IFxManagerEnemySeam() = default;
    /// The "head shot" burst where a head was hit.
    virtual void CreateFxHeadShot(engine::Vec3 pos) = 0;
    /// The flash where a revived enemy stands up again.
    virtual void CreateFxEnemyReborn(engine::Vec3 pos) = 0;
    /// A barrel's explosion.
    virtual void CreateFxBarrelExplosion(engine::Vec3 pos) = 0;
};

/// Where guns, bullets, enemies and props find those parts. A part sets its pointer when it starts and clears
/// it when it goes; tests install fakes here.
struct CombatSeams {
    static inline IGameSceneGunSeam* gameScene = nullptr;
    static inline IDailyQuestManagerQuestSeam* dailyQuestManager = nullptr;
    static inline IFxManagerSeam* fxManager = nullptr;
    static inline IFxManagerEnemySeam* enemyFxManager = nullptr;

    static IGameSceneGunSeam& hud();
    static IDailyQuestManagerQuestSeam& quests();
    static IFxManagerSeam& fx();
    static IFxManagerEnemySeam& enemyFx();

    /// Forgets every installed part (tests).
    static void Reset();
};

/// The daily missions combat advances (DailyQuestType members' names).
inline constexpr std::string_view kFireBulletsQuest = "Fire_Bullets";
inline constexpr std::string_view kKillEnemiesQuest = "Kill_Enemies";
inline constexpr std::string_view kKillFlyEnemiesQuest = "Kill_Fly_Enemies";
inline constexpr std::string_view kScoreHeadshotsQuest = "Score_Headshots";
inline constexpr std::string_view kExplodeBarrelsQuest = "Explode_Barels";

}  // namespace slowshot
