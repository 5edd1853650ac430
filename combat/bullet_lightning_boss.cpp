/*
 * Strikes with a lightning bullet whose hit is timed rather than flown. Init lays a run of
 * staggered bolts from the bullet's position down to the ground and hands them to the renderer,
 * then starts a coroutine that makes one attack check halfway through the duration. Drawing and
 * hitting are separate, so the number of bolts does not change the number of checks.
 */
#include <algorithm>

#include "combat/base_bullet.h"
#include "combat/player.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace slowshot {
namespace {

float Between(engine::IRandomSource& random, float lo, float hi) {
    return lo + (hi - lo) * (static_cast<float>(random.NextU32()) / 4294967295.0f);
}

}  // namespace

// A new setting has to be copied here too. random_ and end_ are left out because Init sets both
// afresh.
BulletLightningBoss::BulletLightningBoss(const BulletLightningBoss& other)
    : BaseBullet(other),
      boltCount(other.boltCount),
      generation(other.generation),
      duration(other.duration),
      delay(other.delay),
      chaosFactor(other.chaosFactor),
      trunkWidth(other.trunkWidth),
      intensity(other.intensity),
      glowIntensity(other.glowIntensity),
      glowWidthMultiplier(other.glowWidthMultiplier),
      forkedness(other.forkedness),
      fadePercent(other.fadePercent),
      growthMultiplier(other.growthMultiplier),
      endWidthMultiplier(other.endWidthMultiplier) {}  // a copy finds its own bolt renderer

LightningBoltRenderer& BulletLightningBoss::Bolts() {
    if (LightningBoltRenderer* r = bolts_.Get()) return *r;
    LightningBoltRenderer* r = GetComponent<LightningBoltRenderer>();
    if (!r) r = &gameObject().AddComponent<LightningBoltRenderer>();
    bolts_ = r;
    return *r;
}

void BulletLightningBoss::Init(engine::Vec3 pos, engine::Vec3 euler, int damage, float speed,
                               OnHideCallback onHide) {
    BaseBullet::Init(pos, euler, damage, speed, std::move(onHide));
    duration = std::min(duration, coolDown);
    // One draw from the shared source seeds a private one, so the bolt count does not change how
    // far the shared sequence advances.
    random_ = engine::SeededRandomSource(engine::Random::Source().NextU32());
    const int count = std::max(1, boltCount);
    // Each bolt's base share of the duration, at least 1/30 s: 1 s over 4 bolts gives 0.25 s,
    // while over 60 bolts 1/60 is raised to 1/30.
    const float b = std::max(1.0f / 30.0f, duration / static_cast<float>(count));

    engine::RaycastHit2D ground =
        engine::PhysicsWorld::Get().Raycast(pos.xy(), {0.0f, -1.0f}, 100.0f, maskTarget, true);
    // With no ground within 100 units, the bolt ends 25 below its start.
    end_ = ground ? ground.point : pos.xy() + engine::Vec2{0.0f, -25.0f};

    std::vector<LightningBoltParams> bolts;
    bolts.reserve(static_cast<size_t>(count));
    float running = delay;
    for (int i = 0; i < count; ++i) {
        LightningBoltParams p;
        p.start = pos.xy();
        p.end = end_;
        p.generation = generation;
        p.chaosFactor = chaosFactor;
        p.trunkWidth = trunkWidth;
        p.intensity = intensity;
        p.glowIntensity = glowIntensity;
        p.glowWidthMultiplier = glowWidthMultiplier;
        p.forkedness = forkedness;
        p.fadePercent = fadePercent;
        p.growthMultiplier = growthMultiplier;
        p.endWidthMultiplier = kEndWidthMultiplier;
        p.delay = running;
        p.lifeTime = i == count - 2 ? b : b * Between(random_, 0.8f, 1.2f);
        bolts.push_back(p);
        // The next bolt starts 0.4 to 1.2 shares later: with b = 0.25 the gap is 0.1 to 0.3 s.
        running += b * Between(random_, 0.4f, 1.2f);
    }
    Bolts().SetBolts(bolts, random_);
    // Counted from Init, without `delay`: a duration of 1 s checks at 0.5 s.
    StartCoroutine(IECheckAttack(duration * 0.5f));
}

engine::Routine BulletLightningBoss::IECheckAttack(float seconds) {
    co_await engine::Seconds{seconds};
    CheckAttack();
}

void BulletLightningBoss::CheckAttack() {
    if (Damage() <= 0) return;
    Player* target = scene().player.Get();
    if (!target) return;
    // A strike has no flight direction: it comes from above.
    attackParams.direct = {0.0f, -1.0f};
    attackParams.local = transform().position().xy();
    target->Contact(attackParams);
}

}  // namespace slowshot
