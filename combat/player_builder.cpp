/*
 * Builds the player in code instead of loading a prefab: a root object with skeleton and Player, a
 * child object with the hit zone, and a separate object for the aim line. The catalogues of the
 * configuration then fill the outfit list, the weapon looks and the guns, which are components on
 * the root object. The finished objects are handed to the scene last.
 */
#include "combat/player_builder.h"

#include "combat/player.h"
#include "combat/skeleton_anim_list.h"
#include "combat/skeleton_names.h"
#include "common/str_layer.h"
#include "common/str_tag.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "meta/config_data_manager.h"
#include "meta/outfit_data_manager.h"

namespace slowshot {
namespace {

namespace names = skeleton_names::player;
constexpr float kZoneWidth = 0.7f;
constexpr float kZoneHeight = 1.6f;

void AddHitZone(Player& player) {
    engine::GameObject& zoneObject = engine::GameObject::Create("HitZone");
    zoneObject.transform().SetParent(&player.transform(), false);
    zoneObject.SetTag(StrTag::Player);
    zoneObject.SetLayer(engine::Layers::NameToLayer(StrLayer::Player));
    // Moved by code; dynamic so that it meets the map's static triggers.
    engine::Rigidbody2DDef body;
    // Code places the zone, so gravity must not pull it off the player, and contacts must not turn
    // it. Sleep is off because a sleeping body is left out of the physics step.
    body.gravityScale = 0.0f;
    body.fixedRotation = true;
    body.sleepingAllowed = false;
    zoneObject.AddComponent<engine::Rigidbody2D>(body);
    auto& box = zoneObject.AddComponent<engine::BoxCollider2D>(engine::Vec2{kZoneWidth, kZoneHeight});
    // Centred 0.3 up, the 1.6 high box runs from -0.5 to 1.1 around the player's origin.
    box.SetOffset({0.0f, 0.3f});
    box.SetIsTrigger(true);
    auto& trigger = zoneObject.AddComponent<CharacterTrigger>();
    // The link goes both ways: the trigger knows whom it stands for, and the player can reach its
    // zone.
    trigger.character = &player;
    player.characterTrigger = &trigger;
}

void AddGuns(Player& player, const GunDataManager& weapons) {
    for (const WeaponGroup& group : weapons.weaponGroups) {
        // The enemy and boss bows share the catalogue but get neither a gun nor a look here.
        if (group.groupID == WeaponGroupID::EnemyBow || group.groupID == WeaponGroupID::BossBow) continue;
        for (const GunData& record : group.weaponDataCollection) {
            BaseGun* gun = nullptr;
            switch (record.typeBullet) {
                case EGunType::SINGLE:
                    gun = &player.gameObject().AddComponent<SingleGun>();
                    break;
                case EGunType::BURST:
                    gun = &player.gameObject().AddComponent<BurstGun>();
                    break;
                case EGunType::AUTOMATIC:
                    gun = &player.gameObject().AddComponent<AutomaticGun>();
                    break;
            }
            gun->gunId = record.id;
            gun->isPlayerGun = true;
            player.listGuns.emplace_back(gun);
            // Gun and look carry the same record id, and one attachment name serves all the weapon
            // slots.
            const std::string look(names::WeaponAttachment(record.id));
            WeaponLook weapon{record.name, record.id, {}, look};
            for (std::string_view slot : names::kWeaponSlots)
                weapon.attachments.push_back({std::string(slot), look});
            player.listWeaponLook.push_back(std::move(weapon));
        }
    }
}

}  // namespace

Player& CreatePlayer(const SceneRef& scene) {
    engine::GameObject& o = engine::GameObject::Create("Player");
    o.SetTag(StrTag::Player);
    engine::SkeletonDef def;
    def.dataPath = std::string(names::kFile);
    auto& skeleton = o.AddComponent<engine::SkeletonAnimation>(def);
    Player& player = o.AddComponent<Player>();
    player.strBoneGun1 = std::string(names::kBoneGun1);
    player.strBoneGun2 = std::string(names::kBoneGun2);
    player.strBoneOrigin = std::string(names::kBoneOrigin);
    player.slotBullet = std::string(names::kSlotBullet);
    player.maskGround = engine::Layers::GetMask({StrLayer::Default});
    // The animation list is read against the skeleton's data, so it has to wait for a successful
    // Initialize. A failed load is logged and the player is still built, without the list's
    // assets.
    if (skeleton.Initialize()) {
        auto list = SkeletonAnimList::Load(names::kFile, skeleton.skeleton()->data());
        if (list.ok())
            player.animAssets = list.value->AnimAssets();
        else
            engine::Log::Error(list.error);
    }
    auto& line = engine::GameObject::Create("PlayerGunLine").AddComponent<PlayerGunLine>();
    // The line bounces where the arrow does, off mirrors only: arrows fly on through the ground,
    // so a line bounced off it would promise a shot that never comes.
    line.maskLine = engine::Layers::GetMask({StrLayer::Iris});
    line.maskTarget = engine::Layers::GetMask({StrLayer::Enemy});
    player.gunLine = &line;
    AddHitZone(player);
    auto& config = ConfigDataManager::Instance();
    if (const OutfitDataManager* outfits = config.GetOutfitDataManager())
        for (const auto& group : outfits->outfitGroups)
            for (const OutfitData& outfit : group.outfitDataCollection)
                player.listPlayerOutfit.push_back({outfit.name, outfit.id});
    // A missing catalogue is tolerated and leaves its lists empty.
    if (const GunDataManager* weapons = config.GetWeaponDataManager()) AddGuns(player, *weapons);
    GiveScene(o, scene);
    // The line is no child of the player, so it needs its own call.
    GiveScene(line.gameObject(), scene);
    return player;
}

}  // namespace slowshot
