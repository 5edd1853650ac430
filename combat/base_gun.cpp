/*
 * Turns trigger input into pooled bullets and keeps the magazine count. GunTrigger::Step decides
 * each frame whether to call PlayerFire, which settles the tutorial exception and calls the
 * virtual Fire; the gun kinds spend one shot there through SpendShot, launch through CreateBullet
 * and refresh the HUD. Init must run first, since CreateBullet returns null until a record is
 * found. A finished bullet comes back through the hide callback.
 */
#include "combat/base_gun.h"

#include <algorithm>
#include <string>

#include "combat/base_bullet.h"
#include "combat/bullet_library.h"
#include "combat/ray_math.h"
#include "common/pool_manager.h"
#include "common/services/daily_quests.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "meta/config_data_manager.h"
#include "meta/item_id_names.h"

namespace slowshot {
namespace {

std::string IdText(ItemID id) {
    std::string_view name = ItemIDName(id);
    return name.empty() ? std::to_string(static_cast<int32_t>(id)) : std::string(name);
}

// One shared static, so gunData() can return a reference that stays valid when the gun has no
// record.
const GunData& EmptyRecord() {
    static const GunData empty;
    return empty;
}

}  // namespace

const GunData* FindGunData(const GunDataManager& catalogue, ItemID id) {
    if (const GunData* found = catalogue.Find(id)) return found;
    engine::Log::Error("Gun data missing for " + IdText(id) + ", using the default weapon");
    return catalogue.Find(kDefaultWeapon);
}

std::string MissingWeaponRecord(ItemID id) {
    const GunDataManager* weapons =
        engine::Engine::Exists() ? ConfigDataManager::Instance().GetWeaponDataManager() : nullptr;
    if (!weapons) return "the weapon catalogue is not loaded";
    if (!weapons->Find(id)) return IdText(id) + " has no record in the weapon catalogue";
    return "";
}

engine::Vec3 EulerFromDirection(engine::Vec2 direct) {
    if (direct.SqrLength() == 0.0f) return {};
    return {0.0f, 0.0f, UpRotation(direct)};
}

// --- BaseGun

void BaseGun::Init() {
    const GunDataManager* data = catalogue;
    if (!data) data = ConfigDataManager::Instance().GetWeaponDataManager();
    // Points into the catalogue instead of copying, so the catalogue must outlive the gun's use of
    // the record.
    gunData_ = data ? FindGunData(*data, gunId) : nullptr;
    if (!gunData_) engine::Log::Error("BaseGun.Init: no weapon record for " + IdText(gunId));
    capacity_ = MaxCapacity();
}

void BaseGun::Fire(engine::Vec3, engine::Vec3) {}

void BaseGun::Reload() { capacity_ = MaxCapacity(); }

const GunData& BaseGun::gunData() const { return gunData_ ? *gunData_ : EmptyRecord(); }

bool BaseGun::PlayerFire(engine::Vec3 pos, engine::Vec3 euler) {
    IHud* h = hud();
    // Read before ending it: the shot that ends the tutorial is the one it allows on an empty gun.
    const bool tutorial = h && h->isShowTutorial();
    if (capacity_ <= 0 && !tutorial) return false;
    if (h) h->OnEndTutorial();
    // Ending the tutorial may clear the HUD's flag before SpendShot looks at it, so the permission
    // is carried here for this one call. From capacity 0 the shot leaves -1, and the next press
    // outside the tutorial is refused.
    allowEmptyShot_ = tutorial;
    Fire(pos, euler);
    allowEmptyShot_ = false;
    return true;
}

BaseBullet* BaseGun::CreateBullet(engine::Vec3 pos, engine::Vec3 euler) {
    if (!gunData_) return nullptr;
    const BulletLibrary* library = scene().bullets.Get();
    PoolManager* pools = scene().pools.Get();
    const BaseBullet* bulletTemplate = library ? library->Find(gunData_->bullet) : nullptr;
    if (!bulletTemplate || !pools) {
        engine::Log::Error("BaseGun.CreateBullet: no bullet template " + gunData_->bullet);
        return nullptr;
    }
    BaseBullet* bullet = pools->New(*bulletTemplate);
    if (!bullet) return nullptr;
    // Set before Init, which looks up the game manager through the scene.
    bullet->SetScene(sceneRef());

    if (IGameManager* gm = gameManager()) gm->AddUpdateList(bullet);
    if (!hideCallback_) {
        // Shared by every bullet of this gun; it outlives the gun safely (weak handles only).
        hideCallback_ = [gm = scene().gameManager, pool = scene().pools](BaseBullet& b) {
            // Off the update list before it is stored, so a pooled bullet gets no more frame
            // steps.
            if (IGameManager* g = gm.Get()) g->RemoveAtUpdateList(&b);
            if (PoolManager* p = pool.Get()) p->Store(b);
        };
    }
    bullet->Init(pos, euler, gunData_->damage, gunData_->speed, hideCallback_);
    // Counted per bullet, not per trigger press: a burst of 3 adds 3.
    if (isPlayerGun) services().dailyQuests().AchieveQuest(kFireBulletsQuest, 1);
    return bullet;
}

bool BaseGun::SpendShot() {
    const IHud* h = hud();
    if (capacity_ > 0 || allowEmptyShot_ || (h && h->isShowTutorial())) {
        --capacity_;
        return true;
    }
    return false;
}

void BaseGun::ShowCapacityDown() const {
    if (IHud* h = hud()) h->CapacityDown(std::max(0, capacity_));
}

// --- the family

void SingleGun::Fire(engine::Vec3 pos, engine::Vec3 euler) {
    if (!SpendShot()) return;
    CreateBullet(pos, euler);
    ShowCapacityDown();
}

void BurstGun::Fire(engine::Vec3 pos, engine::Vec3 euler) {
    if (!SpendShot()) return;
    StartCoroutine(IEBurst(pos, euler));
    ShowCapacityDown();
}

// The vectors are taken by value because the coroutine then keeps its own copies across each
// co_await, where references could dangle. With 3 bullets per shot and 0.1 s between them, they
// leave at about 0, 0.1 and 0.2 s.
engine::Routine BurstGun::IEBurst(engine::Vec3 pos, engine::Vec3 euler) {
    CreateBullet(pos, euler);
    const int more = BulletPerShot() - 1;
    for (int i = 0; i < more; ++i) {
        co_await engine::Seconds{TimeNextBullet()};
        // Starts from the original angle each time, so the deviations do not add up: a burst at 90
        // degrees stays within 85 to 95.
        engine::Vec3 spread = euler;
        spread.z += engine::Random::Range(-kSpreadDegrees, kSpreadDegrees);
        CreateBullet(pos, spread);
    }
}

// --- the player's trigger

GunTrigger::Result GunTrigger::Step(BaseGun& gun, bool press, bool hold, float deltaTime, engine::Vec3 pos,
                                    engine::Vec3 euler) {
    if (gun.Type() != EGunType::AUTOMATIC) {
        if (!press) return Result::None;
        return gun.PlayerFire(pos, euler) ? Result::Fired : Result::NoAmmo;
    }
    if (press) {
        if (!gun.PlayerFire(pos, euler)) return Result::NoAmmo;
        bulletTimer = gun.TimeNextShot();
        return Result::Fired;
    }
    // Holding on an empty magazine gives None, so only a press reports NoAmmo.
    if (!hold || gun.Capacity() <= 0) return Result::None;
    // Count down first and carry the remainder, so shots land every TimeNextShot seconds.
    bulletTimer -= deltaTime;
    if (bulletTimer > 0.0f) return Result::None;
    gun.PlayerFire(pos, euler);
    // With 0.2 s between shots and 0.15 s frames, the timer goes 0.2, 0.05, -0.1: a shot fires and
    // 0.1 s is left to wait. The floor of 0 drops the backlog of a very long frame, which could
    // otherwise fire a shot every frame until it caught up.
    bulletTimer = std::max(0.0f, bulletTimer + gun.TimeNextShot());
    return Result::Fired;
}

BaseGun* FindGun(std::span<const engine::Handle<BaseGun>> guns, ItemID equipped) {
    BaseGun* fallback = nullptr;
    BaseGun* first = nullptr;
    for (const auto& handle : guns) {
        BaseGun* gun = handle.Get();
        if (!gun) continue;
        // An exact match ends the search at once; the two fallbacks count only after the whole
        // list has been seen.
        if (gun->gunId == equipped) return gun;
        if (!fallback && gun->gunId == kDefaultWeapon) fallback = gun;
        if (!first) first = gun;
    }
    BaseGun* pick = fallback ? fallback : first;
    if (pick)
        engine::Log::Error("RefreshGun: no gun for " + IdText(equipped) + ", using " + IdText(pick->gunId));
    return pick;
}

}  // namespace slowshot
