/*
 * Checks the strip of level cells that stands for the current chapter, from the whole strip down
 * to a single cell. Start receives a catalogue and a level number, finds the chapter holding that
 * level, builds a cell for each of its levels and adjusts the layout to their count. Level numbers
 * start at 1 and run on through the chapters, so a cell's index is the level minus the levels of
 * earlier chapters minus 1. The last test goes through the map manager instead, where the game
 * mode decides which catalogue is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/map_manager_test_support.h"
#include "ui/menu_level_progress.h"
#include "ui/menu_level_progress_cell_view.h"

namespace {

using level_test::MakeCatalogue;
using slowshot::MenuLevelProgress;
using slowshot::MenuLevelProgressCellView;

TEST(MapManagerStripTest, ALongChapterTightensTheSpacingAndAShortOneFixesTheWidth) {
    struct Case {
        const char* name;
        int levels;
        float spacing;
        float width;
    };
    MenuLevelProgress authored;
    // The cases sit on both sides of the switch: 21 levels tighten the spacing to 3 and keep the
    // authored width, while 20 keep the authored spacing and set the width to 300.
    const Case cases[] = {
        {"25 levels", 25, 3.0f, authored.levelGroupSize.x},
        {"21 levels", 21, 3.0f, authored.levelGroupSize.x},
        {"20 levels", 20, authored.layoutSpacing, 300.0f},
        {"1 level", 1, authored.layoutSpacing, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start writes the spacing and the width into the strip, so each case works on a fresh
        // copy and `authored` keeps the values to compare with.
        MenuLevelProgress strip = authored;
        strip.Start(MakeCatalogue({c.levels}), 1);
        EXPECT_EQ(strip.cells.size(), static_cast<size_t>(c.levels));
        EXPECT_FLOAT_EQ(strip.layoutSpacing, c.spacing);
        EXPECT_FLOAT_EQ(strip.levelGroupSize.x, c.width);
        EXPECT_FLOAT_EQ(strip.levelGroupSize.y, authored.levelGroupSize.y);
    }
}

TEST(MapManagerStripTest, CellsShowDoneCurrentAndBossLevelsOfTheCurrentChapter) {
    MenuLevelProgress strip;
    // Set on the prefab before Start, since the cells take their animation from it; without it the
    // current cell would play none.
    strip.cellViewPrefab.hasAnim = true;
    // Chapters of 10 and 12; every fifth level a boss. Level 17 is the current one.
    strip.Start(MakeCatalogue({10, 12}, "Maps/Test", 5), 17);
    ASSERT_TRUE(strip.currentChapter);
    // Chapter ids count from 0: levels 1 to 10 belong to id 0, and levels 11 to 22, with 17 among
    // them, to id 1.
    EXPECT_EQ(strip.currentChapter->id, 1);
    EXPECT_FALSE(strip.nextChapter);  // the last chapter
    EXPECT_EQ(strip.imgCurrentMapIcon, "icon_1");
    EXPECT_EQ(strip.imgNextMapIcon, "icon_1");  // shows its own icon again
    ASSERT_EQ(strip.cells.size(), 12u);

    const MenuLevelProgressCellView& base = strip.cellViewPrefab;
    struct Case {
        const char* name;
        // Index within the chapter: level 17 is cell 17 - 10 - 1 = 6.
        size_t cell;
        bool done, current, badge;
        std::string sprite;
        float height;
        engine::Color color;
        bool anim;
    };
    // A boss cell is 10 taller and the current one 5 taller than the prefab's bar; a boss also
    // swaps its badge sprite once it is done.
    const Case cases[] = {
        {"level 11 done", 0, true, false, false, "", base.barHeight, base.doneColor, false},
        {"boss 15 done", 4, true, false, true, base.spriteTickBoss, base.barHeight + 10, base.doneColor,
         false},
        {"level 17 current", 6, false, true, false, "", base.barHeight + 5, base.currentColor, true},
        {"level 18 ahead", 7, false, false, false, "", base.barHeight, base.barColor, false},
        {"boss 20 ahead", 9, false, false, true, base.spriteIconBoss, base.barHeight + 10, base.barColor,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuLevelProgressCellView& cell = strip.cells[c.cell];
        EXPECT_EQ(cell.isDone, c.done);
        EXPECT_EQ(cell.isCurrent, c.current);
        EXPECT_EQ(cell.bossIconShown, c.badge);
        EXPECT_EQ(cell.bossIconSprite, c.sprite);
        EXPECT_FLOAT_EQ(cell.barHeight, c.height);
        EXPECT_EQ(cell.barColor, c.color);
        EXPECT_EQ(cell.animPlaying, c.anim);
    }

    // Starting the same strip again must replace its cells: level 3 lies in the first chapter, so
    // 10 cells are expected, not 12 + 10 = 22.
    strip.Start(MakeCatalogue({10, 12}, "Maps/Test", 5), 3);
    EXPECT_EQ(strip.currentChapter->id, 0);
    ASSERT_TRUE(strip.nextChapter);
    EXPECT_EQ(strip.imgNextMapIcon, "icon_1");
    EXPECT_EQ(strip.cells.size(), 10u);  // the previous strip's cells are gone
}

TEST(MapManagerStripTest, ALevelInNoChapterShowsNoStrip) {
    MenuLevelProgress strip;
    // The chapters hold 10 + 12 = 22 levels, so 23 is the first number past the end.
    strip.Start(MakeCatalogue({10, 12}), 23);
    EXPECT_FALSE(strip.currentChapter);
    EXPECT_FALSE(strip.nextChapter);
    EXPECT_TRUE(strip.cells.empty());
}

TEST(MapManagerStripTest, ACellTakesItsLookFromItsState) {
    struct Case {
        const char* name;
        bool boss, current, done;
        // Added to the authored bar height. The boss growth replaces the current level's rather
        // than adding to it: a current boss grows by 10, not 15.
        float growth;
        bool badge;
        const char* badgeSprite;
        int color;  // 0 authored, 1 done, 2 current
        bool anim;
    };
    const Case cases[] = {
        {"ahead", false, false, false, 0, false, "", 0, false},
        {"current", false, true, false, 5, false, "", 2, true},
        {"done", false, false, true, 0, false, "", 1, false},
        {"boss ahead", true, false, false, 10, true, "icon_boss", 0, false},
        {"boss current", true, true, false, 10, true, "icon_boss", 2, true},
        {"boss done", true, false, true, 10, true, "icon_boss_tick", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuLevelProgressCellView cell;
        cell.hasAnim = true;
        // Copied before Init, which overwrites the height and the colour that the expectations
        // start from.
        const MenuLevelProgressCellView authored = cell;
        cell.Init(c.boss, c.current, c.done);
        EXPECT_FLOAT_EQ(cell.barHeight, authored.barHeight + c.growth);
        EXPECT_EQ(cell.bossIconShown, c.badge);
        EXPECT_EQ(cell.bossIconSprite, c.badgeSprite);
        // The order must match the numbering of Case::color.
        const engine::Color colors[] = {authored.barColor, authored.doneColor, authored.currentColor};
        EXPECT_EQ(cell.barColor, colors[c.color]);
        EXPECT_EQ(cell.animPlaying, c.anim);
    }
    MenuLevelProgressCellView still;
    still.Init(false, true, false);
    EXPECT_FALSE(still.animPlaying);  // a template without an animation plays none
}

class MapManagerStripModeTest : public level_test::RegistryTest {};

TEST_F(MapManagerStripModeTest, HeadShotUsesItsOwnCatalogue) {
    // The catalogues differ in size, 22 levels against 5, so the level count alone tells which one
    // the manager is using.
    maps->mapdata = MakeCatalogue({10, 12}, "Maps/Normal");
    maps->headShotMapData = MakeCatalogue({5}, "Maps/HeadShot");
    PutProfileAt(11);
    EXPECT_EQ(maps->levelCount(), 22);
    ASSERT_NE(maps->GetChapter(11), nullptr);
    EXPECT_EQ(maps->GetIDChapterCurrent(), 1);
    MenuLevelProgress strip;
    strip.Start(*maps);
    EXPECT_EQ(strip.cells.size(), 12u);

    SetMode(slowshot::GameMode::Head_Shot);  // Head_Shot keeps records of its own: level 1 there
    EXPECT_EQ(maps->levelCount(), 5);
    EXPECT_EQ(maps->GetChapter(11), nullptr);
    // Compares addresses: GetChapter returns a pointer into the manager's own catalogue, not to a
    // copy.
    EXPECT_EQ(maps->GetChapter(3), &maps->headShotMapData.chapters[0]);
    // This overload takes the mode's catalogue and the current level from the manager, so the
    // strip has to be started again after a mode change to follow it.
    strip.Start(*maps);
    EXPECT_EQ(strip.cells.size(), 5u);
    EXPECT_TRUE(strip.cells[0].isCurrent);
}

}  // namespace
