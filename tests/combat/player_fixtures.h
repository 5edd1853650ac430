#pragma once

// A player on a small skeleton built here: every state has an animation named after it (Reload
// plays "thay-ten"), the gun bones sit on an arm that "aim" turns, and two weapons have looks.
// Sounds, effects, HUD and guns are fakes that log what they are asked.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character_fixtures.h"
#include "combat/base_gun.h"
#include "combat/player.h"
#include "common/input_manager.h"
#include "engine/anim/skeleton_json.h"
#include "meta/current_user.h"

namespace combat_test {

inline std::string PlayerAnimationName(slowshot::PlayerEState s) {
    return s == slowshot::PlayerEState::Reload ? std::string("thay-ten") : std::string(slowshot::ToString(s));
}

/// Every member of PlayerEState but None.
inline std::vector<slowshot::PlayerEState> AllPlayerStates() {
    std::vector<slowshot::PlayerEState> states;
    for (int v = 0; v < 112; ++v)
        if (slowshot::IsPlayerEState(v)) states.push_back(static_cast<slowshot::PlayerEState>(v));
    return states;
}

/// Bones: root, body (1 up), origin on the body, arm on the body; gun1 and gun2 on the arm
/// (0.2 and 0.8 along it). "aim" holds the arm at 0 degrees (aim along +x); every state animation
/// lasts 0.5 s; "Attack" keys "one" at 0.1 and "off" at 0.4, "Run" keys "bui" at 0.25.
inline std::string PlayerSkeletonJson() {
    std::string anims;
    for (slowshot::PlayerEState s : AllPlayerStates()) {
        std::string events;
        if (s == slowshot::PlayerEState::Attack)
            events = R"(, "events": [{"time": 0.1, "name": "one"}, {"time": 0.4, "name": "off"}])";
        if (s == slowshot::PlayerEState::Run) events = R"(, "events": [{"time": 0.25, "name": "bui"}])";
        if (!anims.empty()) anims += ",";
        anims += "\"" + PlayerAnimationName(s) +
                 R"(": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 0}]}})" +
                 events + "}";
    }
    return R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1, "length": 0.5},
    {"name": "origin", "parent": "body"},
    {"name": "arm", "parent": "body", "y": 0.3, "length": 1},
    {"name": "gun1", "parent": "arm", "x": 0.2},
    {"name": "gun2", "parent": "arm", "x": 0.8}
  ],
  "slots": [
    {"name": "torso", "bone": "body", "attachment": "box"},
    {"name": "cung1", "bone": "arm"},
    {"name": "ten", "bone": "arm"}
  ],
  "skins": {
    "default": {
      "torso": {"box": {"type": "rect", "width": 0.6, "height": 1, "color": "3366cc"}},
      "cung1": {"BOW_A": {"type": "rect", "width": 0.1, "height": 1, "color": "aa7733"},
                "BOW_B": {"type": "rect", "width": 0.1, "height": 1, "color": "3377aa"}},
      "ten": {"ARROW_A": {"type": "rect", "width": 0.6, "height": 0.05, "color": "ffffff"},
              "ARROW_B": {"type": "rect", "width": 0.6, "height": 0.05, "color": "ff0000"}}
    },
    "Warrior": {"torso": {"box": {"type": "rect", "width": 0.6, "height": 1, "color": "202020"}}},
    "Ninja": {"torso": {"box": {"type": "rect", "width": 0.6, "height": 1, "color": "101010"}}}
  },
  "events": {"one": {}, "off": {}, "bui": {}},
  "animations": {)" +
           anims + "}}";
}

inline std::vector<std::string> PlayerAnimAssets() {
    std::vector<std::string> assets(112);
    for (slowshot::PlayerEState s : AllPlayerStates())
        assets[static_cast<size_t>(s)] = PlayerAnimationName(s);
    return assets;
}

/// A gun that spends as the real ones do and remembers each shot's angles.
class PlayerRecordingGun : public slowshot::BaseGun {
public:
    void Fire(engine::Vec3 pos, engine::Vec3 euler) override {
        if (!SpendShot()) return;
        shots.push_back(euler);
        from.push_back(pos);
    }
    std::vector<engine::Vec3> shots;
    std::vector<engine::Vec3> from;
};

/// Two weapons: STEEL_BOW (single, 3 shots) is the default, a STEEL_TEMPEST one (automatic,
/// TimeNextShot 1/16 s, 5 shots); both have looks ("BOW_A" / "BOW_B").
class PlayerTest : public CharacterTest {
protected:
    static constexpr slowshot::ItemID kBow = slowshot::ItemID::WEAPON_SINGLE_STEEL_BOW;
    static constexpr slowshot::ItemID kAuto = slowshot::ItemID::WEAPON_AUTOMATIC_STEEL_TEMPEST;
    static constexpr float kAutoInterval = 1.0f / 16.0f;

    PlayerTest() {
        slowshot::CurrentUser::SetMain(std::make_unique<slowshot::CurrentUser>("device-1"));
        input = &engine::GameObject::Create("InputManager").AddComponent<slowshot::InputManager>();
        input->SetScene(scene);
        scene->input = input;
        gm->inputManager = input;

        catalogue.weaponGroups.push_back({"Simple", slowshot::WeaponGroupID::Simple, {}});
        auto& records = catalogue.weaponGroups.back().weaponDataCollection;
        slowshot::GunData bow;
        bow.name = "Steel Bow";
        bow.id = kBow;
        bow.maxCapacity = 3;
        records.push_back(bow);
        slowshot::GunData automatic;
        automatic.name = "Lightning";
        automatic.id = kAuto;
        automatic.typeBullet = slowshot::EGunType::AUTOMATIC;
        automatic.timeNextShot = kAutoInterval;
        automatic.maxCapacity = 5;
        records.push_back(automatic);

        engine::GameObject& o = engine::GameObject::Create("Player");
        engine::SkeletonDef def;
        auto data = engine::SkeletonJson::Read(PlayerSkeletonJson(), "Skeletons/test_player.json");
        EXPECT_TRUE(data.ok()) << data.error;
        def.data = *data.value;
        o.AddComponent<engine::SkeletonAnimation>(def);
        player = &o.AddComponent<slowshot::Player>();
        player->animAssets = PlayerAnimAssets();
        player->strBoneGun1 = "gun1";
        player->strBoneGun2 = "gun2";
        player->strBoneOrigin = "origin";
        player->slotBullet = "ten";
        player->catalogue = &catalogue;
        player->listPlayerOutfit = {{"Warrior", slowshot::ItemID::OUTFIT_CLASSIC_WARRIOR}};
        player->listWeaponLook = {{"bow", kBow, {{"cung1", "BOW_A"}}, "ARROW_A"},
                                  {"auto", kAuto, {{"cung1", "BOW_B"}}, "ARROW_B"}};
        bowGun = AddGun(o, kBow);
        autoGun = AddGun(o, kAuto);
        line = &engine::GameObject::Create("GunLine").AddComponent<slowshot::PlayerGunLine>();
        player->gunLine = line;
        slowshot::GiveScene(o, scene);
        scene->player = player;
        scene->playerControls = slowshot::InterfaceHandle<slowshot::IPlayerSeam>(*player);
        gm->player = slowshot::InterfaceHandle<slowshot::IPlayerSeam>(*player);
    }
    ~PlayerTest() override {
        engine = nullptr;
        slowshot::CurrentUser::SetMain(nullptr);
    }

    PlayerRecordingGun* AddGun(engine::GameObject& o, slowshot::ItemID id) {
        auto& gun = o.AddComponent<PlayerRecordingGun>();
        gun.gunId = id;
        gun.catalogue = &catalogue;
        player->listGuns.emplace_back(&gun);
        return &gun;
    }

    /// Init, then the game state Running with its begin action done (the player runs).
    void StartRunning() {
        player->Init();
        gm->ChangeState(slowshot::GameManager::GameState::Running);
        Step();
    }
    /// Back to the start state between cases of a table.
    void ResetScene() {
        gm->ChangeState(slowshot::GameManager::GameState::Start);
        Step();
        player->ClearTracks();
        player->SetFlip(false);
        player->skipEvent = false;
        input->SetTargetTimeScale(1.0f);
    }

    void Orders(slowshot::PlayerStateParams params) { player->OnPathOrders(params); }

    std::string Current(int track) {
        auto* s = player->skeletonAnimation->state();
        auto entry = s ? s->GetCurrent(track) : nullptr;
        return entry ? entry->animationName() : "";
    }
    /// The entry queued behind the current one of `track`, or "".
    std::string Queued(int track) {
        auto* s = player->skeletonAnimation->state();
        auto entry = s ? s->GetCurrent(track) : nullptr;
        auto next = entry ? entry->next() : nullptr;
        return next ? next->animationName() : "";
    }

    testing_support::FakeServices& audio = fakes.services;
    testing_support::FakeEffects& fx = fakes.effects;
    testing_support::FakeHud& hud = fakes.hud;
    slowshot::GunDataManager catalogue;
    slowshot::InputManager* input = nullptr;
    slowshot::Player* player = nullptr;
    PlayerRecordingGun* bowGun = nullptr;
    PlayerRecordingGun* autoGun = nullptr;
    slowshot::PlayerGunLine* line = nullptr;
};

}  // namespace combat_test
