/*
 * Checks the order in which the engine calls components, routines and systems, and when it frees
 * objects. Recorder components append "tag:phase" lines through a global pointer to the fixture's
 * log, and a test steps frames and compares the lines with the expected sequence. Tests often
 * clear the log after setup, so that only the frames of interest are compared. Destruction and
 * scene loads take effect at the end of a frame, so these tests look once before the step and
 * again after it. The system test at the end builds its own engine and does without the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::Routine;
// Points at the log of the running fixture and is null otherwise. Say dereferences it unchecked,
// so a Recorder may be called only while that fixture lives.
std::vector<std::string>* g_log = nullptr;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }

    // Waits before its first line, so starting it logs nothing. It has no end of its own and runs
    // until it is stopped with its owner.
    Routine EndOfFrames() {
        for (;;) {
            co_await engine::EndOfFrame{};
            Say("EndOfFrame");
        }
    }
    Routine NextFrames() {
        for (;;) {
            co_await engine::NextFrame{};
            Say("NextFrame");
        }
    }
    void Say(const std::string& what) { g_log->push_back(tag_ + ":" + what); }

private:
    std::string tag_;
};

class FrameOrderTest : public testing_support::EngineTest {
protected:
    FrameOrderTest() { g_log = &log; }
    // The engine belongs to the base class and would outlive log, which is destroyed first.
    // Dropping it here means that any notice its components send on the way out still finds a
    // valid g_log.
    ~FrameOrderTest() override {
        engine = nullptr;
        g_log = nullptr;
    }
    // Fixed steps fall wherever the accumulator says; most tests look at the rest.
    std::vector<std::string> WithoutFixed() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.find("FixedUpdate") == std::string::npos) out.push_back(l);
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(FrameOrderTest, LifecycleAndThePhasesOfOneFrame) {
    auto& r = engine::GameObject::Create("a").AddComponent<Recorder>("a");
    // Adding a component to an active object runs Awake and OnEnable inside the call. Start is
    // left for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    log.clear();
    r.StartCoroutine(r.EndOfFrames());
    r.StartCoroutine(r.NextFrames());
    // 1/50 s at scale 1 holds exactly one fixed step of 0.02 s.
    engine->Frame(0.02f);
    // The fixed step comes before Update, a routine waiting for the next frame resumes between
    // Update and LateUpdate, and the end-of-frame one comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:NextFrame",
                                             "a:LateUpdate", "a:EndOfFrame"}));
}

TEST_F(FrameOrderTest, EndOfFrameRunsAfterEveryUpdateOnceAFrame) {
    auto& r = engine::GameObject::Create("a").AddComponent<Recorder>("a");
    engine::GameObject::Create("b").AddComponent<Recorder>("b");
    // Uses up the frame that holds Start, so the two frames compared below contain only the
    // repeating phases.
    Step();
    log.clear();
    r.StartCoroutine(r.EndOfFrames());
    Step(2);
    const std::vector<std::string> oneFrame{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate",
                                            "a:EndOfFrame"};
    std::vector<std::string> two = oneFrame;
    // Both frames must look alike: each phase visits a and then b, and the routine of a resumes
    // only after b's LateUpdate as well.
    two.insert(two.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(WithoutFixed(), two);
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTime) {
    struct Case {
        const char* name;
        float scale;
        int frames;
        // Scaled time divided by the step: 64/64 s over 0.02 s gives 50, a fifth of that time
        // gives 10, and a stopped clock gives none.
        int expectedFixed;
    };
    // 0.02 s fixed step; frames of 1/64 s.
    const Case cases[] = {{"scale 1: 64 frames = 1 s", 1.0f, 64, 50},
                          {"scale 0.2: 64 frames = 0.2 s", 0.2f, 64, 10},
                          {"scale 0: none", 0.0f, 64, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning directly would construct the new engine while the old one still exists.
        // Resetting first keeps it to one engine at a time.
        engine = nullptr;
        engine = std::make_unique<engine::Engine>();
        engine::GameObject::Create("a").AddComponent<Recorder>("a");
        engine::Time::SetTimeScale(c.scale);
        log.clear();
        Step(c.frames);
        EXPECT_EQ(std::count(log.begin(), log.end(), "a:FixedUpdate"), c.expectedFixed);
    }
}

TEST_F(FrameOrderTest, DestructionIsDeferredAndHandlesReadAbsentAfterwards) {
    auto& parent = engine::GameObject::Create("parent");
    auto& child = engine::GameObject::Create("child", &parent.transform());
    auto& pr = parent.AddComponent<Recorder>("p");
    child.AddComponent<Recorder>("c");
    // The references dangle once the objects are freed, so everything checked after the second
    // step goes through handles.
    engine::Handle<engine::GameObject> hParent(&parent), hChild(&child);
    engine::Handle<Recorder> hComp(&pr);
    Step();
    log.clear();

    // Destroy only queues the object: the handles still read as present and no notice has been
    // sent. The child is never named, yet goes with its parent.
    engine::Destroy(parent);
    EXPECT_TRUE(hParent);
    EXPECT_TRUE(hChild);
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_FALSE(hParent);
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hComp);
    EXPECT_EQ(hParent.Get(), nullptr);
    // The doomed objects still ran their last frame.
    EXPECT_EQ(WithoutFixed(),
              (std::vector<std::string>{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable",
                                        "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(engine->activeScene().objects().size(), 0u);
}

TEST_F(FrameOrderTest, DestroyingAComponentKeepsItsObject) {
    auto& go = engine::GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>("a");
    engine::Handle<Recorder> h(&r);
    engine::Destroy(r);
    // Lookup stops finding the component as soon as Destroy is called, before a frame has run. The
    // handle and the component list are checked after the step.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    Step();
    EXPECT_FALSE(h);
    EXPECT_EQ(go.components().size(), 0u);
    EXPECT_TRUE(go.IsAlive());
}

TEST_F(FrameOrderTest, ActivationDrivesEnableAndDisable) {
    auto& parent = engine::GameObject::Create("parent");
    // Switched off before the child exists, so the child is inactive through its parent while its
    // own flag stays on.
    parent.SetActive(false);
    auto& child = engine::GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(log.empty());  // an inactive object's components wake only when it is activated
    Step();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // Activation sends the postponed Awake and OnEnable inside the SetActive call, and Start again
    // waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    log.clear();
    Step();
    EXPECT_EQ(log.front(), "c:Start");
    log.clear();
    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
    // The two flags differ here: the child's own flag was never touched, and only the parent makes
    // it inactive.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(FrameOrderTest, SceneLoadKeepsOnlySurvivors) {
    int built = 0;
    engine->RegisterScene("Next", [&](engine::Scene&) {
        ++built;
        engine::GameObject::Create("fresh");
    });
    auto& keeper = engine::GameObject::Create("keeper");
    auto& keeperChild = engine::GameObject::Create("keeperChild", &keeper.transform());
    // Only the parent is marked. Its child survives the load because it hangs below it.
    engine->DontDestroyOnLoad(keeper);
    auto& goner = engine::GameObject::Create("goner");
    goner.AddComponent<Recorder>("g");
    engine::Handle<engine::GameObject> hKeeper(&keeper), hChild(&keeperChild), hGoner(&goner);

    EXPECT_TRUE(engine->LoadScene("Next"));
    EXPECT_EQ(built, 0);  // at the end of the frame, not at once
    Step();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine->activeScene().name(), "Next");
    EXPECT_TRUE(hKeeper);
    EXPECT_TRUE(hChild);
    EXPECT_FALSE(hGoner);
    EXPECT_NE(engine->Find("fresh"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "g:OnDestroy"), log.end());
}

// Whatever an unload's notices queue for destruction may be freed by the unload itself.
class DestroysOnDisable : public engine::Component {
public:
    // Handles rather than pointers, so a target that is already gone reads as null in OnDisable
    // and is skipped.
    engine::Handle<engine::GameObject> other;
    engine::Handle<engine::Component> otherComponent;
    // Runs in the middle of the unload, so both calls queue things that the same unload is about
    // to free.
    void OnDisable() override {
        if (auto* o = other.Get()) engine::Destroy(*o);
        if (auto* c = otherComponent.Get()) engine::Destroy(*c);
    }
};

TEST_F(FrameOrderTest, ObjectsQueuedDuringAnUnloadAreNotTouchedAfterIt) {
    engine->RegisterScene("Next", [](engine::Scene&) {});
    auto& first = engine::GameObject::Create("first");
    auto& later = engine::GameObject::Create("later");
    auto& part = engine::GameObject::Create("part", &later.transform());
    auto& notice = first.AddComponent<DestroysOnDisable>();
    // Queues one object and one component. The object is a child of later and the component sits
    // on later, so both disappear with it.
    notice.other = &part;
    notice.otherComponent = &later.AddComponent<Recorder>("l");
    engine::Handle<engine::GameObject> hLater(&later);

    EXPECT_TRUE(engine->LoadScene("Next"));
    Step();  // the sanitizer build fails here if the queue reads freed objects
    EXPECT_EQ(engine->activeScene().name(), "Next");
    EXPECT_FALSE(hLater);
}

TEST_F(FrameOrderTest, UnknownSceneIsRefused) {
    // The refusal shows in two ways, a false result and a log line that names the scene. The
    // capture has to exist before the call to hear that line.
    engine::ScopedLogCapture logs;
    EXPECT_FALSE(engine->LoadScene("Nowhere"));
    EXPECT_TRUE(logs.Contains("Nowhere"));
}

TEST_F(FrameOrderTest, LoadingScreenHidesTheLoadAndSurvivesIt) {
    int built = 0;
    engine->RegisterScene("Next", [&](engine::Scene&) { ++built; });
    auto& loader = engine::GameObject::Create("loader").AddComponent<engine::SceneLoader>();
    loader.LoadScene("Next");
    auto& screen = engine::LoadingScreen::Instance();
    engine::Handle<engine::LoadingScreen> hScreen(&screen);
    EXPECT_TRUE(screen.isShowing());
    // Five frames of 1/64 s are about 0.08 s, less than the fade-in takes.
    Step(5);
    EXPECT_EQ(built, 0);  // still fading in
    // Makes 65 frames in all, about one second, which covers the rest of the fade-in, the load and
    // the fade-out.
    Step(60);
    EXPECT_EQ(built, 1);
    // Asserted rather than expected, because the next lines dereference the handle.
    ASSERT_TRUE(hScreen);
    EXPECT_FALSE(hScreen->isShowing());
    EXPECT_FLOAT_EQ(hScreen->alpha(), 0.0f);
}

}  // namespace

namespace {

// Counts its own ticks, which tells in how many frames the engine ran it.
struct CountingSystem : engine::EngineSystem {
    int ticks = 0;
    void Tick() override { ++ticks; }
};

// Adds systems from inside the systems' pass, as the physics world does on first use.
struct SpawningSystem : engine::EngineSystem {
    // Borrowed pointers: the engine owns the systems, so these are valid only while it lives.
    std::vector<CountingSystem*> spawned;
    void Tick() override {
        // Adds one system per tick and stops at eight, which matches the eight frames the test
        // runs.
        if (spawned.size() < 8)
            spawned.push_back(&engine::Engine::Get().AddSystem(std::make_unique<CountingSystem>()));
    }
};

TEST(EngineSystemsTest, SystemAddedDuringThePassIsSafeAndRunsAtOnce) {
    engine::Engine e;
    auto& spawner = e.AddSystem(std::make_unique<SpawningSystem>());
    // Every one of these frames grows the engine's list of systems while the engine is walking
    // through it.
    for (int i = 0; i < 8; ++i) e.Frame(1.0f / 64);
    ASSERT_EQ(spawner.spawned.size(), 8u);
    // Each system added in frame f ticks in that frame too, so the first one saw all eight.
    EXPECT_EQ(spawner.spawned.front()->ticks, 8);
    // The system added in frame f has ticked 9 - f times, so the last one, from frame 8, has
    // ticked once.
    EXPECT_EQ(spawner.spawned.back()->ticks, 1);
}

}  // namespace
