/*
 * Turns the colliders an aim line crosses into plain facts the bot can decide on: what was hit,
 * whether it is live, visible or locked, and whom setting it off would harm.
 * AutoplayLineReader::Read gathers the colliders and passes each to ClassifyCrossing, which finds
 * the owning barrel, trap or character from the zone's object. For barrels and traps a Reach
 * follows the chain of blasts to find enemies and hostages. Read refills the same vector on each
 * call, so its result holds only until the next one.
 */
#include "autoplay/autoplay_line.h"

#include <algorithm>

#include "combat/archer_trap.h"
#include "combat/boss_base.h"
#include "combat/character.h"
#include "combat/character_trigger.h"
#include "combat/enemy.h"
#include "combat/explosive_barrel.h"
#include "combat/hostage.h"
#include "combat/player_gun_line.h"
#include "combat/practice_target.h"
#include "combat/spike_trap.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"

namespace slowshot {
namespace {

bool IsLivingEnemy(const Character& c) {
    const bool foe = dynamic_cast<const Enemy*>(&c) || dynamic_cast<const BossBase*>(&c);
    return foe && !c.isDie();
}

// Relies on the order of the zone list: the front entry is taken as the head. A missing trigger or
// an empty list gives false.
bool IsFirstZone(const std::vector<engine::Handle<CharacterTrigger>>& zones, const CharacterTrigger* zone) {
    return zone && !zones.empty() && zones.front().Is(zone);
}

/// An enemy's or a boss's zone: its head when it is the first of its zones (every zone of a boss
/// whose every hit counts as a head hit).
void ClassifyEnemy(const Character& c, const engine::GameObject& zone, LineHit& hit) {
    const auto* enemy = dynamic_cast<const Enemy*>(&c);
    // A character of no known kind leaves the hit's kind at its default.
    if (!enemy) return;
    hit.kind = LineHit::Kind::Enemy;
    hit.head = IsFirstZone(enemy->characterTriggers, zone.GetComponent<CharacterTrigger>());
}

/// The character a hit zone answers for: its trigger's, else the nearest one up the hierarchy.
Character* OwnerCharacter(const engine::GameObject& zone) {
    // A trigger whose character is gone falls through to the search up the hierarchy.
    if (const auto* trigger = zone.GetComponent<CharacterTrigger>())
        if (Character* c = trigger->character.Get()) return c;
    return zone.GetComponentInParent<Character>();
}

/// Who would be hit when a barrel or trap goes off: through chained barrels and archer traps set
/// off by the blast, each looked at once.
class Reach {
public:
    bool enemy = false;
    bool hostage = false;

    void Of(const std::vector<engine::Handle<Character>>& characters) {
        for (const auto& h : characters) Of(h.Get());
    }
    void Of(Character* c) {
        // Marking before going deeper is what ends the recursion: if barrel A lists B and B lists
        // A, the second visit to A returns here.
        if (!c || Seen(c)) return;
        if (dynamic_cast<Hostage*>(c)) {
            hostage = true;
        } else if (auto* trap = dynamic_cast<ArcherTrap*>(c)) {
            // A dead or hidden trap would not go off, so the characters it reaches are not
            // counted.
            if (!trap->isDie() && trap->IsVisible()) Of(trap->characters);
        } else if (IsLivingEnemy(*c)) {
            enemy = true;
        }
    }
    void Of(ExplosiveBarrel* barrel) {
        // The barrel asked about first is followed whatever its state; only chained ones must be
        // alive and visible.
        if (!barrel || Seen(barrel)) return;
        Of(barrel->characters);
        for (const auto& h : barrel->barrels)
            if (ExplosiveBarrel* next = h.Get(); next && !next->isDie() && next->IsVisible()) Of(next);
    }

private:
    bool Seen(const engine::Component* c) {
        if (std::find(seen_.begin(), seen_.end(), c) != seen_.end()) return true;
        seen_.push_back(c);
        return false;
    }
    // Holds barrels and characters alike as base pointers. The list lives as long as one Reach, so
    // each question needs a fresh one.
    std::vector<const engine::Component*> seen_;
};

void ClassifyCharacter(Character& c, const engine::GameObject& zone, LineCrossing& out) {
    out.owner = &c;
    out.hit.live = !c.isDie();
    out.hit.locked = c.isLocked;
    out.hit.visible = c.IsVisible();
    if (dynamic_cast<Hostage*>(&c)) {
        out.hit.kind = LineHit::Kind::Hostage;
    } else if (auto* trap = dynamic_cast<ArcherTrap*>(&c)) {
        out.hit.kind = LineHit::Kind::Trap;
        Reach reach;
        // Starts from the trap's characters and not the trap itself, so they are looked at even
        // when the trap is dead or hidden; live and visible report that separately.
        reach.Of(trap->characters);
        out.hit.harmsEnemy = reach.enemy;
        out.hit.harmsHostage = reach.hostage;
    } else if (dynamic_cast<PracticeTarget*>(&c)) {
        out.hit.kind = LineHit::Kind::Board;
    } else if (const auto* boss = dynamic_cast<const BossBase*>(&c)) {
        // A boss hit anywhere as on the head has no zone to prefer.
        out.hit.kind = LineHit::Kind::Boss;
        out.hit.head = boss->hitRule == BossBase::HitRule::AlwaysHead ||
                       IsFirstZone(boss->characterTriggers, zone.GetComponent<CharacterTrigger>());
    } else {
        ClassifyEnemy(c, zone, out.hit);
    }
}

}  // namespace

LineCrossing ClassifyCrossing(const engine::Collider2D& collider) {
    const engine::GameObject& zone = collider.gameObject();
    LineCrossing out;
    // Barrels and spike traps are looked for before characters, so a zone beneath one of them is
    // never taken for a character's.
    if (auto* barrel = zone.GetComponentInParent<ExplosiveBarrel>()) {
        out.owner = barrel;
        out.hit.kind = LineHit::Kind::Barrel;
        out.hit.live = !barrel->isDie();
        out.hit.visible = barrel->IsVisible();
        Reach reach;
        reach.Of(barrel);
        out.hit.harmsEnemy = reach.enemy;
        out.hit.harmsHostage = reach.hostage;
    } else if (auto* spikes = zone.GetComponentInParent<SpikeTrap>()) {
        out.owner = spikes;
        out.hit.kind = LineHit::Kind::Trap;
        out.hit.live = !spikes->isDone();
        out.hit.visible = spikes->IsVisible();
        Reach reach;
        reach.Of(spikes->characters);
        out.hit.harmsEnemy = reach.enemy;
        out.hit.harmsHostage = reach.hostage;
    } else if (Character* c = OwnerCharacter(zone)) {
        ClassifyCharacter(*c, zone, out);
    }
    // A collider that belongs to none of these is still returned, with the default hit.
    return out;
}

const std::vector<LineCrossing>& AutoplayLineReader::Read(const PlayerGunLine& line) {
    crossings_.clear();
    if (!line.Enable()) return crossings_;
    const auto points = line.linePoints();
    // Three points mean the line bounced once: points[0] to points[1] is the first leg and
    // points[1] to points[2] the second.
    if (points.size() == 3) {
        // The leg before the bounce, which the line itself does not track.
        const engine::Vec2 leg = points[1] - points[0];
        const float length = leg.Length();
        // A leg of no length has no direction, and dividing by it would fail.
        if (length > 0.0f) {
            engine::PhysicsWorld::Get().RaycastAll(points[0], leg / length, length, line.maskTarget, true,
                                                   hits_);
            for (const engine::RaycastHit2D& h : hits_)
                if (const engine::Collider2D* c = h.collider.Get()) Add(*c);
        }
    }
    // Nothing is merged here: an owner crossed in several zones gets one entry for each.
    for (const auto& target : line.targets())
        if (const engine::Collider2D* c = target.Get()) Add(*c);
    return crossings_;
}

void AutoplayLineReader::Add(const engine::Collider2D& collider) {
    crossings_.push_back(ClassifyCrossing(collider));
}

}  // namespace slowshot
