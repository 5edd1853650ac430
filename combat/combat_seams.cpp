/*
 * Hands out the HUD, quest and effect parts that combat code calls, with do-nothing objects in
 * place of those not installed. The pointers are read at each call, so installing or clearing a
 * part shows at the next call, and callers need no null test on the reference.
 */
#include "combat/combat_seams.h"

namespace slowshot {
namespace {

class StandInHud final : public IGameSceneGunSeam {
public:
    bool isShowTutorial() const override { return false; }
    void OnShowTutorial() override {}
    void OnEndTutorial() override {}
    void ShowCapacity(int) override {}
    void ReloadCapacity(int) override {}
    void CapacityDown(int) override {}
};

class StandInQuests final : public IDailyQuestManagerQuestSeam {
public:
    void AchieveQuest(std::string_view, int) override {}
};

// Null is a valid answer from these calls, so callers must test the returned object before using
// it.
class StandInFx final : public IFxManagerSeam {
public:
    engine::GameObject* CreateBlood(engine::Vec3, engine::Vec2) override { return nullptr; }
    engine::GameObject* CreateFxGround(engine::Vec3, engine::Vec2, engine::Color) override { return nullptr; }
    engine::GameObject* CreateFxNo(engine::Vec3, bool) override { return nullptr; }
    engine::GameObject* CreateFxParticle(std::string_view, engine::Vec3, engine::Vec2) override {
        return nullptr;
    }
};

class StandInEnemyFx final : public IFxManagerEnemySeam {
public:
    void CreateFxHeadShot(engine::Vec3) override {}
    void CreateFxEnemyReborn(engine::Vec3) override {}
    void CreateFxBarrelExplosion(engine::Vec3) override {}
};

}  // namespace

IGameSceneGunSeam& CombatSeams::hud() {
    // Built on the first call and kept until the program ends, so one object serves all callers.
    static StandInHud standIn;
    return gameScene ? *gameScene : standIn;
}

IDailyQuestManagerQuestSeam& CombatSeams::quests() {
    static StandInQuests standIn;
    return dailyQuestManager ? *dailyQuestManager : standIn;
}

IFxManagerSeam& CombatSeams::fx() {
    static StandInFx standIn;
    return fxManager ? *fxManager : standIn;
}

IFxManagerEnemySeam& CombatSeams::enemyFx() {
    static StandInEnemyFx standIn;
    return enemyFxManager ? *enemyFxManager : standIn;
}

// Only drops the pointers; the parts themselves are not destroyed.
void CombatSeams::Reset() {
    gameScene = nullptr;
    dailyQuestManager = nullptr;
    fxManager = nullptr;
    enemyFxManager = nullptr;
}

}  // namespace slowshot
