/*
 * Checks how a path time outside 0 to 1 is brought back into that range by
 * ApplyEndOfPathInstruction. Loop wraps around, Reverse runs back and forth, and Stop holds at the
 * nearer end. Tables of time and expected result cover ordinary values, and separate tests cover
 * rounding just below zero and times that are infinite or not a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/path/end_of_path_instruction.h"

namespace {

using engine::EndOfPathInstruction;

// Pins the number behind each enumerator, so reordering them or inserting one in front fails here.
TEST(EndOfPathInstruction, StoredValues) {
    EXPECT_EQ(static_cast<int32_t>(EndOfPathInstruction::Loop), 0);
    EXPECT_EQ(static_cast<int32_t>(EndOfPathInstruction::Reverse), 1);
    EXPECT_EQ(static_cast<int32_t>(EndOfPathInstruction::Stop), 2);
}

TEST(EndOfPathInstruction, MapsTimeOntoUnitRange) {
    struct Case {
        const char* name;
        EndOfPathInstruction end;
        float t;
        float expected;
    };
    // Loop keeps the fraction above the next lower whole number: -2.5 lies 0.5 above -3. Its range
    // excludes 1, so 1 becomes 0. Reverse repeats every 2 and mirrors the second half: 1.25
    // becomes 2 - 1.25 = 0.75, and 2.5 is 0.5 into a new round. Reverse and Stop can return 1.
    const Case cases[] = {
        {"loop -2.5 is raised by 3", EndOfPathInstruction::Loop, -2.5f, 0.5f},
        {"loop -1 is raised by 1", EndOfPathInstruction::Loop, -1.0f, 0.0f},
        {"loop -0.25", EndOfPathInstruction::Loop, -0.25f, 0.75f},
        {"loop 0", EndOfPathInstruction::Loop, 0.0f, 0.0f},
        {"loop 0.5", EndOfPathInstruction::Loop, 0.5f, 0.5f},
        {"loop 1 wraps to 0", EndOfPathInstruction::Loop, 1.0f, 0.0f},
        {"loop 1.25", EndOfPathInstruction::Loop, 1.25f, 0.25f},
        {"loop 2.5", EndOfPathInstruction::Loop, 2.5f, 0.5f},
        {"reverse -0.5", EndOfPathInstruction::Reverse, -0.5f, 0.5f},
        {"reverse 0", EndOfPathInstruction::Reverse, 0.0f, 0.0f},
        {"reverse 0.25", EndOfPathInstruction::Reverse, 0.25f, 0.25f},
        {"reverse 1 stays at the end", EndOfPathInstruction::Reverse, 1.0f, 1.0f},
        {"reverse 1.25 comes back", EndOfPathInstruction::Reverse, 1.25f, 0.75f},
        {"reverse 2 is back at the start", EndOfPathInstruction::Reverse, 2.0f, 0.0f},
        {"reverse 2.5", EndOfPathInstruction::Reverse, 2.5f, 0.5f},
        {"reverse 3", EndOfPathInstruction::Reverse, 3.0f, 1.0f},
        {"stop -1", EndOfPathInstruction::Stop, -1.0f, 0.0f},
        {"stop 0", EndOfPathInstruction::Stop, 0.0f, 0.0f},
        {"stop 0.5", EndOfPathInstruction::Stop, 0.5f, 0.5f},
        {"stop 1", EndOfPathInstruction::Stop, 1.0f, 1.0f},
        {"stop 2.5", EndOfPathInstruction::Stop, 2.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(engine::ApplyEndOfPathInstruction(c.t, c.end), c.expected);
    }
}

// In float, -1e-9 + 1 rounds to exactly 1, because the spacing of values just below 1 is about
// 6e-8. Plain wrapping would therefore give 1 and break the rule that Loop stays below it.
TEST(EndOfPathInstruction, TinyNegativeLoopStaysBelowOne) {
    const float t = engine::ApplyEndOfPathInstruction(-1e-9f, EndOfPathInstruction::Loop);
    EXPECT_GE(t, 0.0f);
    EXPECT_LT(t, 1.0f);
}

TEST(EndOfPathInstruction, NonFiniteTimeNeverEscapes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        EndOfPathInstruction end;
        float t;
        float expected;
    };
    // Under Stop an infinite time still has a side, so it goes to that end. A wrapped infinity has
    // no position, and NaN has none under any instruction; these fall back to 0.
    const Case cases[] = {
        {"stop +inf is the end", EndOfPathInstruction::Stop, inf, 1.0f},
        {"stop -inf is the start", EndOfPathInstruction::Stop, -inf, 0.0f},
        {"stop nan", EndOfPathInstruction::Stop, nan, 0.0f},
        {"loop +inf", EndOfPathInstruction::Loop, inf, 0.0f},
        {"loop nan", EndOfPathInstruction::Loop, nan, 0.0f},
        {"reverse nan", EndOfPathInstruction::Reverse, nan, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // NaN compares unequal to everything, itself included, so a NaN that slipped through would
        // fail this check.
        EXPECT_EQ(engine::ApplyEndOfPathInstruction(c.t, c.end), c.expected);
    }
}

}  // namespace
