/*
 * Checks that a singleton component is made on first request, adopts one that is already placed,
 * outlives scene loads and is made anew after it is destroyed. ProcessWide is an empty class used
 * only as the subject. The tests compare addresses to prove identity and count objects by name to
 * prove that no second one was made.
 */
#include <gtest/gtest.h>

#include "common/singleton.h"
#include "support/engine_fixture.h"

namespace {

class ProcessWide : public slowshot::Singleton<ProcessWide> {};

class AccessorsTest : public testing_support::EngineTest {
protected:
    AccessorsTest() {
        engine->RegisterScene("A", [](engine::Scene&) {});
        engine->RegisterScene("B", [](engine::Scene&) {});
        engine->LoadSceneNow("A");
    }
    // Counts in both the active scene and the survivor scene, so a duplicate is found whether or
    // not it was set to outlive scene loads.
    size_t ObjectsNamed(const std::string& name) const {
        size_t n = 0;
        for (auto* s : {&engine->activeScene(), &engine->survivorScene()})
            for (const auto& o : s->objects()) n += o->name() == name;
        return n;
    }
};

TEST_F(AccessorsTest, SingletonIsCreatedOnceAndSurvivesSceneLoads) {
    ProcessWide& first = ProcessWide::Instance();
    ProcessWide& second = ProcessWide::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(ObjectsNamed("ProcessWide"), 1u);
    engine->LoadSceneNow("B");
    EXPECT_EQ(&ProcessWide::Instance(), &first);
    EXPECT_EQ(ObjectsNamed("ProcessWide"), 1u);
}

TEST_F(AccessorsTest, SingletonTakesAnInstanceAlreadyInTheScene) {
    auto& placed = engine::GameObject::Create("placed").AddComponent<ProcessWide>();
    EXPECT_EQ(&ProcessWide::Instance(), &placed);
    EXPECT_EQ(ObjectsNamed("ProcessWide"), 0u);
    engine->LoadSceneNow("B");
    EXPECT_EQ(&ProcessWide::Instance(), &placed);
}

TEST_F(AccessorsTest, DestroyedInstanceCountsAsAbsent) {
    ProcessWide& first = ProcessWide::Instance();
    engine::Destroy(first.gameObject());
    // The frame lets the destruction take effect before the singleton is asked for again.
    Step();
    EXPECT_FALSE(ProcessWide::HasInstance());
    EXPECT_TRUE(ProcessWide::Instance().IsAlive());
    EXPECT_EQ(ObjectsNamed("ProcessWide"), 1u);
}

}  // namespace
