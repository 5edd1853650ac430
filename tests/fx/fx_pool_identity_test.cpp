/*
 * Checks which finished effects are used again, and for whom. A pooled effect that ends goes back
 * to the pool, then tells its caller, and is hidden last, unless the callback has already taken it
 * out again. A later request gets the stored copy only if it asks for the same template, and the
 * pool's stored count shows whether something was taken. Other effects are made fresh each time
 * and never stored. Destroyed copies must not be handed out either, so handles stand in for raw
 * pointers wherever an object may be gone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fx_test_fixture.h"

namespace {

using fxtest::FxTest;
using slowshot::FxAnimation;
using slowshot::FxManager;
using slowshot::FxParticle;

class FxPoolTest : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        // The base set-up has to come first, since the manager is made with what the fixture
        // prepares there.
        fx = &MakeManager();
    }
    FxManager* fx = nullptr;
};

TEST_F(FxPoolTest, AFinishedEffectIsHandedOutAgainForItsOwnTemplateOnly) {
    using Spawn = std::function<engine::Component*(FxManager&)>;
    const Spawn blood = [](FxManager& m) { return m.CreateBlood({}, {0, 1}, true); };
    const Spawn ground = [](FxManager& m) { return m.CreateFxGround({}, {0, 1}, true); };
    const Spawn smoke = [](FxManager& m) { return m.CreateFxSmoke({}, true); };
    const Spawn player = [](FxManager& m) { return m.CreateFxPlayerReborn({}, true); };
    const Spawn enemy = [](FxManager& m) { return m.CreateFxEnemyReborn({}, true); };
    const Spawn headShot = [](FxManager& m) { return m.CreateFxHeadShot({}, true); };
    // Passing the blood template through the general call must reach the same stored copies as
    // CreateBlood, because the template decides and not the function used.
    const Spawn caller = [](FxManager& m) { return m.CreateFxParticle(m.fxBlood.Get(), {}, {0, 1}, true); };
    struct Case {
        const char* name;
        Spawn first;
        Spawn second;
        bool same;
    };
    const Case cases[] = {
        {"blood again", blood, blood, true},
        {"smoke again", smoke, smoke, true},
        {"a head-shot badge again", headShot, headShot, true},
        {"a caller's template equal to blood", blood, caller, true},
        {"blood is not a ground hit", blood, ground, false},
        {"player and enemy bursts differ", player, enemy, false},
        {"a badge with the same id as blood is another class", blood, headShot, false},
        {"and the other way", headShot, blood, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        fx = &MakeManager();
        // The common base type lets particles and badges share one table. Whether an effect was
        // used again is then a plain comparison of addresses.
        engine::Component* first = c.first(*fx);
        ASSERT_NE(first, nullptr);
        StepFor(1.0);
        ASSERT_FALSE(first->gameObject().activeSelf()) << "finished and hidden";
        EXPECT_EQ(pool().storedCount(), 1u);
        engine::Component* second = c.second(*fx);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second == first, c.same);
        EXPECT_TRUE(second->gameObject().activeSelf());
        // A copy that is used again leaves the pool empty. On a mismatch the first effect stays
        // stored and the second is made new, so the count remains 1.
        EXPECT_EQ(pool().storedCount(), c.same ? 0u : 1u);
    }
}

TEST_F(FxPoolTest, APooledEffectIsBackInThePoolBeforeItsCallerHearsAndHiddenAfter) {
    bool active = false, stored = false;
    FxParticle* blood = nullptr;
    // The callback reads blood by reference. That works because it runs during a later step, when
    // the assignment from CreateBlood is already done.
    blood = fx->CreateBlood({1, 2, 0}, {1, 0}, true, [&] {
        active = blood->gameObject().activeSelf();
        stored = pool().storedCount() == 1 && blood->transform().parent() == &pool().transform();
    });
    ASSERT_NE(blood, nullptr);
    EXPECT_NE(blood, fx->fxBlood.Get());
    StepFor(1.0);
    // Still active inside the callback and hidden after it: the hiding is the last step of an
    // effect's end.
    EXPECT_TRUE(active);
    EXPECT_TRUE(stored);
    EXPECT_FALSE(blood->gameObject().activeSelf());
}

TEST_F(FxPoolTest, AnEffectTakenAgainFromItsOwnCompletionPlaysOn) {
    FxParticle* second = nullptr;
    FxParticle* first = fx->CreateBlood({}, {0, 1}, true, [&] {
        // This nested call finds the copy that is just finishing, because it was stored before the
        // callback ran. The finishing run then has to leave the object alone when control returns
        // to it.
        second = fx->CreateBlood({}, {0, 1}, true);
    });
    StepFor(0.5);
    ASSERT_EQ(second, first) << "the finished copy was back in the pool";
    EXPECT_TRUE(second->gameObject().activeSelf()) << "the old run must not hide the new one";
    EXPECT_TRUE(second->Emitter()->isPlaying());
    StepFor(0.5);
    EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(FxPoolTest, FreshEffectsDestroyThemselvesOrHideButNeverEnterThePool) {
    struct Case {
        const char* name;
        std::function<engine::Component*(FxManager&)> spawn;
        bool hidden;
    };
    // The last argument of each call decides the outcome: true keeps the object and hides it,
    // false destroys it. In neither case may the stored count rise above zero.
    const Case cases[] = {
        {"barrel explosion", [](FxManager& m) { return m.CreateFxBarrelExplosion({}, false); }, false},
        {"trap hit", [](FxManager& m) { return m.CreateFxNo({}, false); }, false},
        {"trap hit, kept", [](FxManager& m) { return m.CreateFxNo({}, true); }, true},
        {"no ammo", [](FxManager& m) { return m.CreateFxNoAmmo({}, false); }, false},
        {"checkpoint, kept", [](FxManager& m) { return m.CreateFxCheckPoint({}, true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Component* effect = c.spawn(*fx);
        ASSERT_NE(effect, nullptr);
        // Taken before the effect ends, because after the wait the effect pointer may refer to a
        // destroyed object.
        const engine::Handle<engine::GameObject> object(&effect->gameObject());
        EXPECT_EQ(effect->transform().parent(), nullptr) << "a fresh copy stands at the scene root";
        StepFor(1.0);
        EXPECT_EQ(static_cast<bool>(object), c.hidden);
        if (object) {
            EXPECT_FALSE(object->activeSelf());
        }
        EXPECT_EQ(pool().storedCount(), 0u);
    }
}

TEST_F(FxPoolTest, DestroyedPooledEffectsAreNeverHandedOut) {
    FxParticle* first = fx->CreateBlood({}, {0, 1}, false);
    const engine::Handle<FxParticle> handle(first);
    StepFor(1.0);
    EXPECT_FALSE(handle) << "a pooled effect told to destroy itself does";
    // Had the destroyed copy stayed listed in the pool, this call would return a dead object. The
    // two pointers are not compared, since a new object may get the old address.
    FxParticle* second = fx->CreateBlood({}, {0, 1}, true);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->gameObject().activeSelf());
}

}  // namespace
