/*
 * Checks which texts ParseHexColor accepts as a colour and the channel values it reads from them.
 */
#include <gtest/gtest.h>

#include "engine/render/render_list.h"
#include "meta/item_icon.h"

namespace configtest {
namespace {

using engine::Vec2;
using slowshot::IconShape;
using slowshot::ItemIcon;

// Each pair of hex digits is one channel: ff is 255, 80 is 128, 00 is 0. Without a fourth pair
// alpha is 255; with 40 it is 64. Upper and lower case both work.
TEST(ItemIconTest, ReadsHexColours) {
    struct Case {
        const char* text;
        bool ok;
        engine::Color color;
    };
    const Case cases[] = {
        {"#ff8000", true, {255, 128, 0, 255}},
        {"#FF800040", true, {255, 128, 0, 64}},
        {"ff8000", false, {}},
        {"#ff80", false, {}},
        {"#gg0000", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Color out;
        EXPECT_EQ(slowshot::ParseHexColor(c.text, out), c.ok);
        // After a refusal only the return value is checked, so callers should not count on what
        // the colour then holds.
        if (c.ok) {
            EXPECT_EQ(out, c.color);
        }
    }
}

}  // namespace
}  // namespace configtest
