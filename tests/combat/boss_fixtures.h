#pragma once

// Bosses in the enemies' small scene (the real player at (-5, 0), the straight map path, the
// shipped bullets), built from map entries the way a level builds them.

#include <gtest/gtest.h>

#include <string>

#include "combat/boss_base.h"
#include "combat/boss_gunman.h"
#include "combat/boss_kinds.h"
#include "combat/boss_map_types.h"
#include "combat/boss_route.h"
#include "common/str_layer.h"
#include "common/str_tag.h"
#include "enemy_fixtures.h"
#include "engine/anim/animation_state.h"
#include "engine/core/json.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "skeleton_fixtures.h"

namespace combat_test {

class BossTest : public EnemyTest {
protected:
    BossTest() {
        slowshot::RegisterBossKinds();
        catalogue.weaponGroups.back().weaponDataCollection.push_back(
            EnemyRecord(slowshot::ItemID::WEAPON_BOSS_1_1, "Bullets/BossArrow", 16.0f));
    }

    /// A boss of the map entry `entry` (JSON of the entry's own fields; "kind" required) at `at`,
    /// started (one frame stepped).
    template <class T = slowshot::Boss>
    T& MakeBoss(const std::string& entry, engine::Vec2 at = {3.0f, 0.0f}) {
        const auto parsed = engine::JsonValue::Parse(entry);
        EXPECT_TRUE(parsed.has_value()) << entry;
        std::vector<slowshot::MapProblem> problems;
        const slowshot::BossConfig config =
            slowshot::ReadBossEntry(parsed.value_or(engine::JsonValue{}), &problems);
        EXPECT_TRUE(problems.empty()) << problems.front().message;
        const slowshot::BossKind* kind = slowshot::BossKinds::Find(config.kind);
        EXPECT_NE(kind, nullptr) << config.kind;
        auto& boss = dynamic_cast<T&>(kind->create("boss", nullptr, at, config, &catalogue));
        slowshot::GiveScene(boss.gameObject(), scene);
        // A boss on paths: its movers stand beside it, as the map builds them.
        if (slowshot::BossTraveller* t = slowshot::BossTraveller::Of(&boss))
            for (auto& m : t->movers) slowshot::GiveScene(m->gameObject(), scene);
        Step();
        return boss;
    }

    /// The player's hit zone as the game builds it (a box on the player's layer), for bosses that
    /// strike by touch rather than by bullet.
    void GivePlayerHitZone() {
        engine::GameObject& zone = engine::GameObject::Create("HitZone");
        zone.transform().SetParent(&player->transform(), false);
        zone.SetTag(slowshot::StrTag::Player);
        zone.SetLayer(engine::Layers::NameToLayer(slowshot::StrLayer::Player));
        engine::Rigidbody2DDef body;
        body.gravityScale = 0.0f;
        body.fixedRotation = true;
        body.sleepingAllowed = false;
        zone.AddComponent<engine::Rigidbody2D>(body);
        auto& box = zone.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.7f, 1.6f});
        box.SetOffset({0.0f, 0.3f});
        box.SetIsTrigger(true);
        Step();
    }

    /// One sweep of the aim line over the boss's zones.
    static void SweepBoss(slowshot::BossBase& b) {
        for (auto& z : b.characterTriggers) z->OnRaycastIn();
        for (auto& z : b.characterTriggers) z->OnRaycastOut();
    }
    /// A bullet will land at `pos` (a lock through its zone).
    static void LockAt(slowshot::BossBase& b, engine::Vec2 pos) {
        b.characterTriggers[1]->OnRaycastLock(pos);
    }

    /// Hits of `damage` on the head (above its reference) or the body (well below).
    static slowshot::AttackParams BossHit(const slowshot::BossBase& b, bool head, int damage) {
        slowshot::AttackParams a = Hit(HitPoint(b, head));
        a.damage = damage;
        a.source = slowshot::AttackSource::Player;
        return a;
    }
    static engine::Vec2 HitPoint(const slowshot::BossBase& b, bool head) {
        const engine::Vec3 ref = b.tfHead->transform().position();
        return {ref.x, head ? ref.y + 0.1f : ref.y - 1.0f};
    }

    static std::string Track(const slowshot::BossBase& b, int track) {
        return CurrentName(b.skeletonAnimation->state(), track);
    }
    /// A track that plays nothing, or fades to nothing.
    static bool IsEmpty(const std::string& trackName) { return trackName.empty() || trackName == "<empty>"; }
    /// Nothing plays on the track (never used, cleared, or faded out).
    static bool TrackEmpty(const slowshot::BossBase& b, int track) { return IsEmpty(Track(b, track)); }
    static std::string QueuedOn(const slowshot::BossBase& b, int track) {
        const engine::AnimationState* s = b.skeletonAnimation->state();
        auto entry = s ? s->GetCurrent(track) : nullptr;
        auto next = entry ? entry->next() : nullptr;
        return next ? next->animationName() : "";
    }
};

}  // namespace combat_test
