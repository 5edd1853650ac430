/*
 * Drives the effects manager through the interface that gameplay calls, with its shipped
 * templates. One test creates effects, lets three seconds pass and looks at what became of them:
 * pooled ones wait hidden, others are gone. The other walks the shipped bullets and looks up their
 * impact names among the manager's particle templates, so that bullet data and templates cannot
 * drift apart.
 */
#include <gtest/gtest.h>

#include "combat/base_bullet.h"
#include "combat/bullet_library.h"
#include "engine/core/log.h"
#include "fx/gameplay_effects.h"
#include "fx_test_fixture.h"

namespace {

using fxtest::FxTest;

TEST_F(FxTest, TheManagerAnswersGameplaysEffectsWithTheirCallersFlags) {
    slowshot::FxManager& m = ShippedManager();
    slowshot::IEffects& effects = m.gameplayEffects();

    engine::GameObject* blood = effects.CreateBlood({1, 1, 0}, {1, 0});
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->GetComponent<slowshot::FxParticle>()->id, m.fxBlood->id);
    const engine::Color yellow{255, 235, 4, 255};
    engine::GameObject* ground = effects.CreateFxGround({}, {0, 1}, yellow);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->GetComponent<slowshot::FxParticle>()->Emitter()->def().startColor, yellow);
    EXPECT_NE(effects.CreateFxParticle("fxExplosionBig", {}, {0, -1}), nullptr);
    {
        // The capture covers just these two calls, so a count of 1 shows that the second one added
        // no line.
        engine::ScopedLogCapture log;
        EXPECT_EQ(effects.CreateFxParticle("fxNowhere", {}, {0, -1}), nullptr);
        EXPECT_EQ(effects.CreateFxParticle("fxNowhere", {}, {0, -1}), nullptr);
        EXPECT_EQ(log.lines().size(), 1u) << "an unknown name is told once";
    }
    // A handle turns false once its object is destroyed, where a raw pointer would dangle by the
    // time of the check.
    const engine::Handle<engine::GameObject> trap(effects.CreateFxNo({}, false));
    effects.CreateFxSmoke({});
    effects.CreateFxPlayerReborn({});
    effects.CreateFxNoAmmo({});
    const auto texts = engine->FindObjectsOfType<slowshot::FxText>();
    ASSERT_EQ(texts.size(), 1u);
    const engine::Handle<slowshot::FxText> noAmmo(texts[0]);
    StepTo(3.0);
    EXPECT_FALSE(trap);
    EXPECT_FALSE(noAmmo) << "a no-ammo text is a fresh copy: it goes when it ends";
    // The raw pointer can still be read after three seconds because a pooled effect is hidden, not
    // destroyed.
    EXPECT_TRUE(blood->IsAlive() && !blood->activeSelf()) << "pooled effects wait hidden";
}

TEST_F(FxTest, EveryImpactBurstABulletNamesIsAShippedTemplate) {
    slowshot::BulletLibrary& library =
        engine::GameObject::Create("BulletLibrary").AddComponent<slowshot::BulletLibrary>();
    const slowshot::FxManager& m = ShippedManager();
    int named = 0;
    for (std::string_view name : slowshot::BulletLibrary::ShippedNames()) {
        SCOPED_TRACE(std::string(name));
        const slowshot::BaseBullet* bullet = library.Find(name);
        ASSERT_NE(bullet, nullptr);
        std::string impact;
        // The player and enemy bullet types each have their own field for the name, hence two
        // casts. A bullet of neither type, or one with an empty name, is skipped.
        if (const auto* p = dynamic_cast<const slowshot::BulletPlayer*>(bullet))
            impact = p->fxParticleExplosion;
        if (const auto* e = dynamic_cast<const slowshot::BulletEnemy*>(bullet))
            impact = e->fxParticleExplosion;
        if (impact.empty()) continue;
        ++named;
        EXPECT_NE(m.FindParticleTemplate(impact), nullptr) << impact;
    }
    // If every bullet were skipped, the loop would pass without having checked a single name.
    EXPECT_GT(named, 0);
}

}  // namespace
