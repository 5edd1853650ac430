/*
 * Checks that the pool hands a stored copy back only for a template of the same class and id, and
 * otherwise clones the template. New returns a copy placed under the pool, Store puts it in the
 * list, and a later New takes it out again. A test shows reuse by comparing pointers, and the
 * stored count shows what the list holds. Destroyed copies and scene changes are covered because
 * the engine, not the pool, decides how long objects live.
 */
#include <gtest/gtest.h>

#include "common/pool_manager.h"
#include "support/engine_fixture.h"

namespace {

// Two pooled classes of one family, and one of another, all keyed by id.
class Bullet : public engine::Component, public slowshot::IPoolable {
public:
    explicit Bullet(int id = 0) : id(id) {}
    SLOWSHOT_CLONEABLE(Bullet)
    int poolId() const override { return id; }
    int id;
};
// Derives from Bullet and shares its poolId, so only a check of the exact class can keep the two
// apart in the pool.
class Arrow : public Bullet {
public:
    using Bullet::Bullet;
    SLOWSHOT_CLONEABLE(Arrow)
};
class Effect : public engine::Component, public slowshot::IPoolable {
public:
    explicit Effect(int id = 0) : id(id) {}
    SLOWSHOT_CLONEABLE(Effect)
    int poolId() const override { return id; }
    int id;
};

class PoolManagerTest : public testing_support::EngineTest {
protected:
    // Builds an object to clone from; its position matters because a new copy is expected to
    // appear at the same place.
    template <class T>
    T& Template(const char* name, int id, engine::Vec2 at = {}) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        return go.AddComponent<T>(id);
    }
    static slowshot::PoolManager& NewPool() {
        return engine::GameObject::Create("PoolManager").AddComponent<slowshot::PoolManager>();
    }
    // Lives in the engine the fixture made, so it ends with that engine; a test that replaces the
    // engine needs a pool of its own.
    slowshot::PoolManager& pool = NewPool();
};

TEST_F(PoolManagerTest, StoredCopyComesBackForItsTemplate) {
    auto& t = Template<Bullet>("bullet", 1, {3, 4});
    Bullet* a = pool.New(t);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, &t);
    EXPECT_EQ(a->id, 1);
    EXPECT_EQ(a->transform().parent(), &pool.transform());
    EXPECT_EQ(a->transform().position().xy(), (engine::Vec2{3, 4}));
    EXPECT_EQ(pool.storedCount(), 0u);  // a new copy enters the list only when stored

    pool.Store(*a);
    EXPECT_EQ(pool.New(t), a);
    EXPECT_EQ(pool.storedCount(), 0u);
}

TEST_F(PoolManagerTest, CopiesAreHandedOutOnlyForTheirExactClassAndId) {
    struct Case {
        const char* name;
        int storedKind;  // 0 bullet, 1 arrow, 2 effect
        int storedId;
        int askedKind;
        int askedId;
        bool reused;
    };
    // In the third case a Bullet with id 1 is stored and an Arrow with id 1 is asked for: matching
    // by id or by base class would hand out an object of the wrong type.
    const Case cases[] = {
        {"same class, same id", 0, 1, 0, 1, true},
        {"same class, other id", 0, 1, 0, 2, false},
        {"bullet family, same id", 0, 1, 1, 1, false},
        {"effect and bullet, same id", 2, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed before the next is built. Assigning the new one directly
        // would construct it while the old one still exists.
        engine = nullptr;
        engine = std::make_unique<engine::Engine>();
        auto& p = NewPool();
        auto make = [&](int kind, int id) -> engine::Component& {
            if (kind == 0) return Template<Bullet>("t", id);
            if (kind == 1) return Template<Arrow>("t", id);
            return Template<Effect>("t", id);
        };
        // New returns a pointer to the type it is given, so the cast chooses which class is asked
        // for. The kind must match the one the template was made with, or the static_cast would be
        // invalid.
        auto take = [&](int kind, engine::Component& t) -> engine::Component* {
            if (kind == 0) return p.New(static_cast<Bullet&>(t));
            if (kind == 1) return p.New(static_cast<Arrow&>(t));
            return p.New(static_cast<Effect&>(t));
        };
        auto& storedTemplate = make(c.storedKind, c.storedId);
        engine::Component* stored = take(c.storedKind, storedTemplate);
        p.Store(*stored);
        auto& asked = make(c.askedKind, c.askedId);
        engine::Component* got = take(c.askedKind, asked);
        EXPECT_EQ(got == stored, c.reused);
        // typeid looks at the object's real class here, so a Bullet handed out for an Arrow would
        // show even through a base pointer.
        EXPECT_EQ(typeid(*got), typeid(asked));
    }
}

TEST_F(PoolManagerTest, StoringTwiceKeepsOneEntry) {
    auto& t = Template<Bullet>("bullet", 7);
    Bullet* a = pool.New(t);
    pool.Store(*a);
    // A second entry for the same copy would let two later calls of New hand one object to two
    // users.
    pool.Store(*a);
    EXPECT_EQ(pool.storedCount(), 1u);
    EXPECT_EQ(pool.New(t), a);
    EXPECT_NE(pool.New(t), a);  // the second take makes a fresh copy, never the same one twice
}

TEST_F(PoolManagerTest, DestroyedCopyIsNeverHandedOut) {
    auto& t = Template<Bullet>("bullet", 2);
    Bullet* a = pool.New(t);
    pool.Store(*a);
    engine::Destroy(a->gameObject());
    // The destruction is complete only after this frame, while the copy was put in the pool before
    // it; New must pass over that entry and clone the template.
    Step();
    Bullet* b = pool.New(t);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsAlive());
}

TEST_F(PoolManagerTest, PoolEndsWithItsScene) {
    engine->RegisterScene("Next", [](engine::Scene&) {});
    auto& t = Template<Bullet>("bullet", 3);
    pool.Store(*pool.New(t));
    // A handle becomes empty when its object is gone, so it can be tested after the load, when the
    // plain reference no longer may be used.
    engine::Handle<slowshot::PoolManager> old(&pool);
    engine->LoadSceneNow("Next");
    EXPECT_FALSE(old) << "a pool, and what it kept, goes with its scene";
}

}  // namespace
