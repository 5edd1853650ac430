// AutoHide: waits, fades one alpha unit per second (never below 0), and removes its object.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/fx/sprite_renderer.h"
#include "fx/auto_hide.h"
#include "support/engine_fixture.h"

namespace fx_test {
namespace {

using slowshot::AutoHide;

class AutoHideTest : public testing_support::EngineTest {
protected:
    AutoHide& Make(float delay, float timeHide, bool skip) {
        engine::GameObject& o = engine::GameObject::Create("stuck arrow");
        // The red, green and blue values differ from each other and from 255, so a fade that
        // touched the colour would show.
        o.AddComponent<engine::SpriteRenderer>().color = {200, 100, 50, 255};
        AutoHide& h = o.AddComponent<AutoHide>();
        // The fields are set before any frame is stepped, so the component first runs with these
        // values and not its defaults.
        h.delayAlpha = delay;
        h.timeHide = timeHide;
        h.skipAutoHide = skip;
        return h;
    }
    static uint8_t Alpha(const AutoHide& h) {
        return h.gameObject().GetComponent<engine::SpriteRenderer>()->color.a;
    }
};

TEST_F(AutoHideTest, ItWaitsThenFadesAndGoesAtItsTime) {
    // 1/64 s frames, exact in binary; it starts and counts in the first one.
    AutoHide& h = Make(0.5f, 1.0f, false);
    // The handle turns false once the component is gone, which the plain reference cannot tell.
    const engine::Handle<AutoHide> alive(&h);
    Step(32);  // the 0.5 s delay
    EXPECT_EQ(Alpha(h), 255);
    Step(16);  // 0.25 s of fading
    EXPECT_FLOAT_EQ(h.alpha(), 0.75f);
    // 0.75 of 255 is 191.25, stored in the byte as 191.
    EXPECT_EQ(Alpha(h), 191);
    EXPECT_EQ(h.gameObject().GetComponent<engine::SpriteRenderer>()->color.r, 200) << "colour kept";
    // 32 + 16 + 15 is 63 frames, or 0.984375 s; the 64th reaches 1 s. The delay therefore counts
    // towards timeHide and is not added to it.
    Step(15);
    EXPECT_TRUE(alive) << "one frame before its time";
    Step(1);
    EXPECT_FALSE(alive) << "removed when timeHide is reached";
}

TEST_F(AutoHideTest, AlphaStopsAtZeroAndSkipAutoHideKeepsTheObject) {
    struct Case {
        const char* name;
        float delay;
    };
    const Case cases[] = {{"no delay", 0.0f}, {"short delay", 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoHide& h = Make(c.delay, 0.5f, true);
        const engine::Handle<AutoHide> alive(&h);
        // Three seconds is well past both fades: with the 0.25 s delay alpha reaches 0 at 1.25 s.
        Step(64 * 3);
        ASSERT_TRUE(alive);
        EXPECT_EQ(h.alpha(), 0.0f);
        EXPECT_EQ(Alpha(h), 0) << "never wraps around to opaque";
    }
}

TEST_F(AutoHideTest, ACopyOfATemplateFadesItsOwnPicture) {
    AutoHide& original = Make(0.0f, 1.0f, false);
    // The template's link is set by hand so that copying has to redirect it. A copy still linked
    // to the original's renderer would fade the wrong picture, and both checks below would fail.
    original.rend.Set(original.gameObject().GetComponent<engine::SpriteRenderer>(), original);
    original.gameObject().SetActive(false);
    engine::GameObject& copy = engine::GameObject::Instantiate(original.gameObject());
    copy.SetActive(true);
    // 20 frames are 0.3125 s, enough to fade visibly but short of the 1 s at which the copy is
    // removed.
    Step(20);
    EXPECT_LT(copy.GetComponent<engine::SpriteRenderer>()->color.a, 255);
    EXPECT_EQ(Alpha(original), 255);
}

}  // namespace
}  // namespace fx_test
