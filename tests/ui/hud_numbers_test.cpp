// The HUD's arithmetic: the boss bar's falls and the checkpoint pips.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "ui/boss_health_bar.h"
#include "ui/progress_pips.h"

namespace {

using slowshot::BossHealthBar;
using slowshot::PipLook;

TEST(BossHealthBar, AHitDropsTheFrontQuicklyAndTheTrailSlowly) {
    BossHealthBar bar;
    bar.OnHit(75.0f, 100.0f);
    // The bar starts full, so this hit takes off 0.25. The front falls in half that number of
    // seconds, 0.125, and the trail takes twelve times as long.
    EXPECT_FLOAT_EQ(bar.frontDuration(), 0.125f);
    EXPECT_FLOAT_EQ(bar.trailDuration(), 1.5f);
    bar.Tick(0.125f);
    EXPECT_FLOAT_EQ(bar.front(), 0.75f);
    EXPECT_GT(bar.trail(), 0.75f);
    // Completes the trail's 1.5 s, counted from the hit: 0.125 + 1.375.
    bar.Tick(1.375f);
    EXPECT_FLOAT_EQ(bar.trail(), 0.75f);
}

TEST(BossHealthBar, FractionsStayInRangeWhateverTheBossSays) {
    struct Case {
        const char* name;
        float current, health, fraction;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero or negative health cannot serve as a divisor, and NaN fails every comparison, so these
    // cases need an answer of their own, 0, rather than the result of a division.
    const Case cases[] = {{"half", 50, 100, 0.5f},      {"over full", 150, 100, 1.0f},
                          {"below zero", -10, 100, 0.0f}, {"no health", 10, 0, 0.0f},
                          {"negative health", 10, -5, 0.0f}, {"not a number", nan, 100, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(BossHealthBar::Fraction(c.current, c.health), c.fraction);
        BossHealthBar bar;
        bar.OnHit(c.current, c.health);
        // A full or over-full reading leaves the bar at 1, so the change, and with it the
        // duration, may be zero but not negative.
        EXPECT_GE(bar.frontDuration(), 0.0f);
        EXPECT_GE(bar.trailDuration(), 0.0f);
        bar.Tick(10.0f);
        EXPECT_FLOAT_EQ(bar.front(), c.fraction);
    }
}

TEST(BossHealthBar, AHealRisesOverAPositiveTime) {
    BossHealthBar bar;
    bar.OnHit(20.0f, 100.0f);
    bar.Tick(10.0f);
    bar.OnHit(60.0f, 100.0f);
    // The change is taken by size: |0.6 - 0.2| * 0.5 = 0.2. With its sign kept, a heal would get a
    // negative time. Half of it later the front is midway, at 0.4.
    EXPECT_FLOAT_EQ(bar.frontDuration(), 0.2f);
    bar.Tick(0.1f);
    EXPECT_NEAR(bar.front(), 0.4f, 1e-5f);
}

TEST(ProgressPips, ShowOnePipPerCheckpointNeverPastThePictures) {
    struct Case {
        const char* name;
        int total, passed;
        bool boss, all, shown;
        int lit, ahead;
    };
    // The array has ten pips, so 25 checkpoints with 3 passed give 3 lit and 7 ahead. Passing 9 of
    // 3 lights 3. Where the bar is hidden, no pip may count as passed or ahead.
    const Case cases[] = {
        {"three checkpoints, two passed", 4, 2, false, false, true, 2, 2},
        {"a single checkpoint hides the bar", 1, 0, false, false, false, 0, 0},
        {"a boss map hides the bar", 4, 1, true, false, false, 0, 0},
        {"more checkpoints than pictures", 25, 3, false, false, true, 3, 7},
        {"all passed lights the map's pips", 4, 0, false, true, true, 4, 0},
        {"passed beyond the total", 3, 9, false, false, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<PipLook, 10> pips{};
        EXPECT_EQ(slowshot::LayOutProgressPips(c.total, c.passed, c.boss, c.all, pips), c.shown);
        int lit = 0, ahead = 0;
        for (PipLook p : pips) {
            lit += p == PipLook::Passed;
            ahead += p == PipLook::Ahead;
        }
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(ahead, c.ahead);
    }
}

}  // namespace
