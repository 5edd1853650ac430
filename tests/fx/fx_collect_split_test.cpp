/*
 * Runs a table of amounts through the split and then adds the flights back up, so that rounding
 * can neither lose nor invent a coin.
 */
#include <gtest/gtest.h>

#include "fx/collect_split.h"

namespace {

using slowshot::CollectSplit;

TEST(CollectSplit, SplitsAnAmountIntoFlightsThatAddUpToIt) {
    struct Case {
        const char* name;
        int value;
        CollectSplit split;
    };
    // A split reads as flights, amount per flight, amount of the last. So 53 is 9 x 5 + 8, and 19
    // is 9 x 1 + 10.
    const Case cases[] = {
        {"nothing", 0, {0, 0, 0}},
        {"a debt is nothing", -5, {0, 0, 0}},
        {"one", 1, {1, 1, 1}},
        {"below ten, one flight each", 7, {7, 1, 1}},
        {"nine", 9, {9, 1, 1}},
        {"ten flights of one", 10, {10, 1, 1}},
        {"the last carries the rest", 53, {10, 5, 8}},
        {"the largest rest", 19, {10, 1, 10}},
        {"even thousands", 2000, {10, 200, 200}},
        {"uneven thousands", 2009, {10, 200, 209}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CollectSplit s = CollectSplit::Of(c.value);
        EXPECT_EQ(s, c.split);
        int sum = 0;
        for (int i = 0; i < s.flights; ++i) sum += s.AmountOf(i);
        EXPECT_EQ(sum, c.value > 0 ? c.value : 0);
        EXPECT_EQ(s.Total(), sum);
    }
}

}  // namespace
