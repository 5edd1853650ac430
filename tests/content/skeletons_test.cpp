// The shipped character skeletons: they load with their ragdolls, every state of their class has
// an animation, and every name code or data asks for is there.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/skeleton_ragdoll_json.h"
#include "engine/core/assets.h"
#include "meta/gun_data_manager.h"
#include "meta/item_id_names.h"
#include "meta/outfit_data_manager.h"
#include "meta/ui_gun_data.h"
#include "skeleton_content.h"

namespace content_test {
namespace {

// Reads and parses one JSON config into T. Either failure is recorded against the running test and
// gives a default T, so loops over the result may run zero times; callers guard against that with
// a check that something was found.
template <class T>
T LoadConfig(std::string_view path) {
    auto text = engine::Assets::ReadText(path, ".json");
    EXPECT_TRUE(text.ok()) << text.error;
    if (!text.ok()) return T{};
    // The second argument labels the source with its full file name, extension included, as the
    // path is passed without one.
    auto parsed = T::Parse(*text.value, std::string(path) + ".json");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.ok() ? std::move(*parsed.value) : T{};
}

TEST(SkeletonsTest, EverySkeletonLoadsWithItsRagdollAndAnimationList) {
    for (const SkeletonCase& c : ShippedSkeletons()) {
        SCOPED_TRACE(c.name);
        auto data = LoadOrFail(c.path);
        ASSERT_TRUE(data);
        auto ragdoll = engine::SkeletonRagdollJson::Load(names::RagdollPath(c.path), *data);
        EXPECT_TRUE(ragdoll.ok()) << ragdoll.error;
        auto list = slowshot::SkeletonAnimList::Load(c.path, *data);
        // EXPECT lets the remaining skeletons be checked after a bad ragdoll or list, whereas
        // missing skeleton data ends the test, since both loaders dereference it.
        EXPECT_TRUE(list.ok()) << list.error;
    }
}

TEST(SkeletonsTest, EveryStateOfTheClassHasAnAnimationAtItsIndex) {
    for (const SkeletonCase& c : ShippedSkeletons()) {
        SCOPED_TRACE(c.name);
        auto data = LoadOrFail(c.path);
        ASSERT_TRUE(data);
        auto list = slowshot::SkeletonAnimList::Load(c.path, *data);
        ASSERT_TRUE(list.ok()) << list.error;
        // The list names exactly the class's states, each at its own index.
        ASSERT_EQ(list.value->entries.size(), c.states.size());
        // This list is read by state index, in parallel with the entries.
        const std::vector<std::string> assets = list.value->AnimAssets();
        for (const State& s : c.states) {
            SCOPED_TRACE(s.name);
            const auto* entry = list.value->At(s.index);
            ASSERT_NE(entry, nullptr);
            // Equal counts would not reveal two swapped states, so the name at each index is
            // compared as well.
            EXPECT_EQ(entry->state, s.name);
            // The size is checked before the subscripts below, which would otherwise read past the
            // end of a short list.
            ASSERT_LT(static_cast<size_t>(s.index), assets.size());
            EXPECT_FALSE(assets[static_cast<size_t>(s.index)].empty()) << "no animation";
            EXPECT_NE(data->FindAnimation(assets[static_cast<size_t>(s.index)]), nullptr);
        }
    }
}

TEST(SkeletonsTest, EveryBoneSlotEventAndAnimationTheCodeNamesExists) {
    for (const SkeletonCase& c : ShippedSkeletons()) {
        SCOPED_TRACE(c.name);
        auto data = LoadOrFail(c.path);
        ASSERT_TRUE(data);
        // EXPECT in these loops reports every missing name in one run instead of stopping at the
        // first.
        for (std::string_view b : c.bones) EXPECT_NE(data->FindBone(b), nullptr) << "bone " << b;
        for (std::string_view s : c.slots) EXPECT_NE(data->FindSlot(s), nullptr) << "slot " << s;
        for (std::string_view e : c.events) EXPECT_NE(data->FindEvent(e), nullptr) << "event " << e;
        for (std::string_view a : c.animations)
            EXPECT_NE(data->FindAnimation(a), nullptr) << "animation " << a;
        // Code places the aim bones: they hang from the root, so nothing else moves with them.
        for (std::string_view placed : {names::enemy::kBoneAim, names::trap::kBoneTarget}) {
            // A skeleton without such a bone is simply passed over.
            if (const engine::BoneData* b = data->FindBone(placed)) {
                // The parent must be the root itself; hanging deeper in the tree would make the
                // aim bone follow whichever bone lies between.
                EXPECT_EQ(b->parent, data->FindBone(names::kBoneRoot)->index) << placed;
            }
        }
    }
}

TEST(SkeletonsTest, ShootingEnemiesAndTheBossCarryTheirWeaponOnTheWeaponBone) {
    // The last file, the spider, is left out because it is not a shooting enemy. This goes by
    // position, so a file added after it would bring the spider into the check.
    std::vector<std::string_view> paths(names::enemy::kFiles.begin(), names::enemy::kFiles.end() - 1);
    paths.push_back(names::boss::kFile);
    for (std::string_view path : paths) {
        SCOPED_TRACE(path);
        auto data = LoadOrFail(path);
        ASSERT_TRUE(data);
        const engine::SlotData* slot = data->FindSlot(names::enemy::kSlotBow);
        ASSERT_NE(slot, nullptr);
        // The slot stores its bone as an index into the skeleton's bone list, so the name has to
        // be read from there.
        EXPECT_EQ(data->bones[static_cast<size_t>(slot->bone)].name, names::kBoneBow);
        // The setup pose must already show a weapon, before any code attaches one.
        EXPECT_FALSE(slot->attachment.empty());
        EXPECT_NE(data->FindBone(names::kBoneArms), nullptr);
    }
}

TEST(SkeletonsTest, EveryOutfitIsASkinOfThePlayer) {
    auto data = LoadOrFail(names::player::kFile);
    ASSERT_TRUE(data);
    const auto outfits = LoadConfig<slowshot::OutfitDataManager>("ConfigData/OutfitConfig");
    int count = 0;
    for (const auto& group : outfits.outfitGroups)
        for (const auto& o : group.outfitDataCollection) {
            EXPECT_NE(data->FindSkin(o.name), nullptr) << o.name;
            ++count;
        }
    // A config that failed to load, or has no outfits, would otherwise leave the loops empty with
    // no skin checked.
    EXPECT_GT(count, 0);
}

TEST(SkeletonsTest, EveryPlayerWeaponHasItsBowStringAndArrow) {
    auto data = LoadOrFail(names::player::kFile);
    ASSERT_TRUE(data);
    const auto weapons = LoadConfig<slowshot::GunDataManager>("ConfigData/WeaponConfig");
    std::set<slowshot::ItemID> playerWeapons;
    // Weapons from the enemy and boss groups are left out, as the player's skeleton needs no
    // attachments for them.
    for (const auto& group : weapons.weaponGroups) {
        if (group.groupID == slowshot::WeaponGroupID::EnemyBow ||
            group.groupID == slowshot::WeaponGroupID::BossBow)
            continue;
        for (const auto& w : group.weaponDataCollection) playerWeapons.insert(w.id);
    }
    const auto ui = LoadConfig<slowshot::UIGunData>("ConfigData/UIGunData");
    for (const auto& v : ui.listUIGunValues) {
        SCOPED_TRACE(v.name);
        // The check runs one way: a menu entry must be a player weapon, but a player weapon
        // without a menu entry passes.
        EXPECT_TRUE(playerWeapons.count(v.gunId)) << "the menus show a weapon the player cannot hold";
        EXPECT_NE(data->FindAnimation(v.anim), nullptr) << "menu pose " << v.anim;
    }
    // An empty set would skip the attachment checks below and let the test pass without them.
    ASSERT_FALSE(playerWeapons.empty());
    // Wearing any outfit, each weapon slot finds the weapon's attachment.
    engine::Skeleton s(data);
    // One skeleton is reused for all skins, so the skin is set before its attachments are asked
    // for. Each weapon is then tried in every slot: 3 skins, 10 weapons and 4 slots would make 120
    // attempts.
    for (const engine::Skin& skin : data->skins) {
        SCOPED_TRACE(skin.name);
        ASSERT_TRUE(s.SetSkin(skin.name == engine::SkeletonData::kDefaultSkin ? "" : skin.name));
        for (slowshot::ItemID w : playerWeapons) {
            // The attachment name comes from the weapon's id and is the same for all its slots, so
            // the art must use that one name in each of them.
            const std::string_view att = names::player::WeaponAttachment(w);
            ASSERT_FALSE(att.empty());
            std::vector<std::string_view> slots(names::player::kWeaponSlots.begin(),
                                                names::player::kWeaponSlots.end());
            // The arrow's slot is not taken from the weapon slot table, so it is added by hand.
            slots.push_back(names::player::kSlotBullet);
            for (std::string_view slot : slots) EXPECT_TRUE(s.SetAttachment(slot, att)) << slot << " " << att;
        }
    }
}

TEST(SkeletonsTest, PlayerAnimationsThatClearTheirTrackComeToAnEnd) {
    auto data = LoadOrFail(names::player::kFile);
    ASSERT_TRUE(data);
    for (std::string_view name : names::player::kClearTrackOnComplete) {
        SCOPED_TRACE(name);
        const engine::Animation* a = data->FindAnimation(name);
        ASSERT_NE(a, nullptr);
        // The track is cleared on completion, so the animation needs a real length to be seen
        // before it goes.
        EXPECT_GT(a->duration, 0.1f);
    }
}

}  // namespace
}  // namespace content_test
