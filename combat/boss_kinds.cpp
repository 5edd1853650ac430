/*
 * Keeps the boss kinds in one map sorted by name, which RegisterBossKinds fills and Find searches
 * by the kind a map entry gives.
 */
#include "combat/boss_kinds.h"

#include <map>

#include "combat/boss_bat.h"
#include "combat/boss_flying_stone.h"
#include "combat/boss_gunman.h"
#include "combat/boss_laser.h"
#include "combat/boss_slam.h"
#include "combat/boss_spider.h"
#include "combat/boss_stone.h"

namespace slowshot {
namespace {

// Built on first use, so it exists however early a kind is registered; std::less<> lets Find
// search by string_view without building a string.
std::map<std::string, BossKind, std::less<>>& Registry() {
    static std::map<std::string, BossKind, std::less<>> kinds;
    return kinds;
}

}  // namespace

void BossKinds::Register(BossKind kind) {
    // Registering a name again replaces the data in the same map node, so a pointer Find gave out
    // earlier stays valid.
    std::string name = kind.kind;
    Registry()[std::move(name)] = std::move(kind);
}

const BossKind* BossKinds::Find(std::string_view kind) {
    const auto& r = Registry();
    const auto it = r.find(kind);
    return it == r.end() ? nullptr : &it->second;
}

std::vector<std::string> BossKinds::Names() {
    std::vector<std::string> names;
    for (const auto& [name, kind] : Registry()) names.push_back(name);
    return names;
}

void RegisterBossKinds() {
    BossKinds::Register(GunmanBossKind());
    BossKinds::Register(LaserBossKind());
    BossKinds::Register(BatBossKind());
    BossKinds::Register(SlamBossKind());
    BossKinds::Register(SpiderBossKind());
    BossKinds::Register(StoneBossKind());
    BossKinds::Register(FlyingStoneBossKind());
}

}  // namespace slowshot
