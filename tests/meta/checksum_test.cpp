#include <gtest/gtest.h>

#include "meta/user_utils.h"

namespace {

using slowshot::UserUtils;

// Each term is (q + 11) * p * (c + 11) over UTF-16 units c, q the previous unit, p from 1, wrapped to
// 32-bit two's complement, summed as a double. Worked out by hand:
TEST(CheckSumTest, MatchesHandComputedSums) {
    static_assert(UserUtils::kCheckSumAddend == 11, "the table below assumes k = 11");
    struct Case {
        const char* name;
        const char* text;
        const char* sum;
    };
    const Case cases[] = {
        {"empty", "", "0"},
        // 11 * 1 * 76
        {"one ASCII unit", "A", "836"},
        // 836 + 76 * 2 * 77
        {"two ASCII units", "AB", "12540"},
        // U+00E9 is one unit, 233: 11 * 1 * 244
        {"non-ASCII in the basic plane", "\xC3\xA9", "2684"},
        // U+1F600 is the pair D83D DE00 (55357, 56832): 11 * 55368 = 609048, then
        // 55368 * 2 * 56843 = 6294566448, which wraps to 1999599152
        {"outside the basic plane", "\xF0\x9F\x98\x80", "2000208200"},
        // 1188 + 52704 + 40529376 + (55368 * 4 * 56843 = 12589132896, which wraps to -295768992)
        {"mixed, last term wraps negative", "a\xC3\xA9\xF0\x9F\x98\x80", "-255185724"},
        // A stray byte counts as U+FFFD: 11 * 1 * 65544
        {"malformed UTF-8", "\xFF", "720984"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserUtils::CheckSum(c.text), c.sum);
    }
}

TEST(CheckSumTest, SwappingTwoCharactersChangesTheSum) {
    EXPECT_NE(UserUtils::CheckSum("<user count=\"250\"/>"), UserUtils::CheckSum("<user count=\"520\"/>"));
}

}  // namespace
