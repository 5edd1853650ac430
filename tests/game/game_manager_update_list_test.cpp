/*
 * Drives a game manager frame by frame and checks which update-list entries are called, in what
 * order, and from which frame an addition or removal counts. Entries leave "tick <name>" lines in
 * a shared log, so the tests clear the log, step, and compare the names. Changes in mid-pass are
 * made from a callback on the map manager: it is first in the list, so the later entries are still
 * to be called when the change happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_manager_fakes.h"

namespace gm_test {
namespace {

// The update list after StartRun holds the map manager, the player and the camera, in that order.
class UpdateListTest : public GameManagerTest {
protected:
    void SetUp() override {
        Build();
        StartRun();
        // Drops what the run's start logged, so that Ticks() sees only frames stepped by the test
        // itself.
        log.lines.clear();
    }
    Ticker& NewTicker(const std::string& name) { return Make<Ticker>(name); }
    std::vector<std::string> Ticks() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test;
        // "tick Player" gives "Player" and other log lines are passed over.
        for (const auto& l : log.lines)
            if (l.rfind("tick ", 0) == 0) out.push_back(l.substr(5));
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(UpdateListTest, RunningBeginsWithMapPlayerCameraInOrder) {
    Step();
    EXPECT_EQ(Ticks(), (Names{"MapManager", "Player", "Camera"}));
}

TEST_F(UpdateListTest, Timing) {
    struct Case {
        const char* name;
        std::function<void(UpdateListTest&, Ticker& a)> act;  // during the first frame's pass
        Names firstFrame, secondFrame;
    };
    const Case cases[] = {
        {"deferred add during the pass: first called next frame",
         [](UpdateListTest& t, Ticker& a) { t.maps->onUpdate = [&] { t.gm->AddUpdateList(&a); }; },
         {"MapManager", "Player", "Camera"},
         {"MapManager", "Player", "Camera", "a"}},
        {"immediate add during the pass: called in the same pass",
         [](UpdateListTest& t, Ticker& a) { t.maps->onUpdate = [&] { t.gm->UpdateList(&a); }; },
         {"MapManager", "Player", "Camera", "a"},
         {"MapManager", "Player", "Camera", "a"}},
        {"added twice before the frame ends: two entries",
         [](UpdateListTest& t, Ticker& a) {
             t.maps->onUpdate = [&] {
                 t.gm->AddUpdateList(&a);
                 t.gm->AddUpdateList(&a);
             };
         },
         {"MapManager", "Player", "Camera"},
         {"MapManager", "Player", "Camera", "a", "a"}},
        {"immediate add twice: one entry",
         [](UpdateListTest& t, Ticker& a) {
             t.maps->onUpdate = [&] {
                 t.gm->UpdateList(&a);
                 t.gm->UpdateList(&a);
             };
         },
         {"MapManager", "Player", "Camera", "a"},
         {"MapManager", "Player", "Camera", "a"}},
        {"removed during the pass: still called for the rest of it",
         [](UpdateListTest& t, Ticker&) { t.maps->onUpdate = [&] { t.gm->RemoveAtUpdateList(t.camera); }; },
         {"MapManager", "Player", "Camera"},
         {"MapManager", "Player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change the list, so each one builds its manager anew; otherwise an "a" added
        // by one case would still be ticking in the next.
        Fresh();
        Build();
        StartRun();
        Ticker& a = NewTicker("a");
        c.act(*this, a);
        log.lines.clear();
        Step();
        EXPECT_EQ(Ticks(), c.firstFrame);
        // Left in place, the callback would add or remove again in the second frame, and that
        // frame would no longer show only what the first one left behind.
        maps->onUpdate = nullptr;
        log.lines.clear();
        Step();
        EXPECT_EQ(Ticks(), c.secondFrame);
    }
}

TEST_F(UpdateListTest, OneRemoveTakesOneOfTwoEntries) {
    Ticker& a = NewTicker("a");
    gm->AddUpdateList(&a);
    gm->AddUpdateList(&a);
    // The two deferred additions enter the list during this frame, so the removal below finds both
    // entries.
    Step();
    gm->RemoveAtUpdateList(&a);
    log.lines.clear();
    Step();  // the removal lands at the end of this frame
    EXPECT_EQ(Ticks(), (Names{"MapManager", "Player", "Camera", "a", "a"}));
    log.lines.clear();
    Step();
    EXPECT_EQ(Ticks(), (Names{"MapManager", "Player", "Camera", "a"}));
    gm->RemoveAtUpdateList(&a);
    gm->RemoveAtUpdateList(&a);  // nothing left to take the second time
    Step(2);
    EXPECT_EQ(gm->updateList().size(), 3u);
}

TEST_F(UpdateListTest, DestroyedEntriesAreSkippedAndDropped) {
    Ticker& a = NewTicker("a");
    Ticker& b = NewTicker("b");
    gm->UpdateList(&a);
    gm->UpdateList(&b);
    engine::Destroy(a.gameObject());
    Step();  // a goes at the end of this frame
    log.lines.clear();
    Step();
    EXPECT_EQ(Ticks(), (Names{"MapManager", "Player", "Camera", "b"}));
    // Map manager, player, camera and b make four, so the dead entry has left the list and is not
    // merely passed over.
    EXPECT_EQ(gm->updateList().size(), 4u);
}

TEST_F(UpdateListTest, NotCalledWhilePaused) {
    gm->ChangeState(State::Pause);
    Step(3);
    EXPECT_TRUE(Ticks().empty());
}

}  // namespace
}  // namespace gm_test
