// Counts heap allocations made by the tween step itself, through a replaced global operator new.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/core/transform.h"
#include "engine/path/bezier_path.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "support/allocation_counter.h"
#include "tween_test_support.h"

namespace {

using tween_test::Holder;
using tween_test::TweenTest;

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
    std::vector<Holder*> holders;
    for (int i = 0; i < 50; ++i) holders.push_back(&MakeHolder());
    for (Holder* h : holders) {
        LinearTween(*h, 10.0f, 100.0f).SetEase(engine::Ease::OutBack);
        engine::Tweens::Scale(h->transform(), 2.0f, 100.0f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tweens::Path(h->transform(), engine::BezierPath::Line({0, 0, 0}, {5, 5, 0}), 100.0f);
        engine::Tweens::DelayedCall(
            *h, 100.0f, [] {}, true);
    }
    engine::TweenSystem& tweens = engine::TweenSystem::Get();
    Step(2);  // warm: every tween has read its start
    testing_support::g_allocationCount = 0;
    testing_support::g_countAllocations = true;
    for (int i = 0; i < 100; ++i) tweens.Tick();
    testing_support::g_countAllocations = false;
    EXPECT_EQ(testing_support::g_allocationCount, 0);
    EXPECT_EQ(tweens.activeCount(), 200u);
}

TEST_F(TweenTest, FinishedTweensLeaveTheirStorageForTheNext) {
    Holder& h = MakeHolder();
    // Hours of short tweens must not grow the store: each wave lands in the slots of the last.
    uint32_t highestSlot = 0;
    for (int wave = 0; wave < 100; ++wave) {
        for (int i = 0; i < 10; ++i)
            highestSlot = std::max(highestSlot, LinearTween(h, 1.0f, 0.0f).id().index);
        Step();
        ASSERT_EQ(Active(), 0u);
    }
    EXPECT_LT(highestSlot, 10u);
}

}  // namespace
