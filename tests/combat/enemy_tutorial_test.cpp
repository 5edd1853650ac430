// The tutorial the first enemies of levels 1 and 17 open when the aim line reaches them.

#include <gtest/gtest.h>

#include "enemy_fixtures.h"

namespace combat_test {
namespace {

TEST_F(EnemyTest, TheTutorialOnTheTutorialLevels) {
    struct Case {
        const char* name;
        int level;
        int dieAfterFrames;  // -1: it lives
        bool shownAtOnce;
        bool shownLater;
        int ended;  // OnEndTutorial calls by the enemy's death
    };
    const Case cases[] = {
        {"level 1 shows it 0.05 s later", 1, -1, false, true, 0},
        {"level 1: an enemy killed first never shows it", 1, 1, false, false, 0},
        {"level 17 shows it at once", 17, -1, true, true, 0},
        {"level 17: the death of the enemy that opened it ends it", 17, 5, true, false, 1},
        {"other levels have none", 5, -1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile.userLevel = c.level;
        hud.tutorial = false;
        hud.endTutorial = 0;
        Enemy& e = MakeEnemy({}, {2.0f, 0.0f});
        e.characterTriggers[0]->OnRaycastIn();
        e.characterTriggers[1]->OnRaycastIn();  // the second zone of the same enemy asks nothing more
        EXPECT_EQ(hud.tutorial, c.shownAtOnce);
        for (int frame = 1; frame <= 8; ++frame) {
            Step();
            if (frame == c.dieAfterFrames) e.SetDie();
        }
        EXPECT_EQ(hud.tutorial && c.ended == 0, c.shownLater);
        EXPECT_EQ(hud.endTutorial, c.ended);
        EXPECT_FALSE(e.isTutorialPending());
        engine::Destroy(e.gameObject());
        Step();
    }
}

}  // namespace
}  // namespace combat_test
