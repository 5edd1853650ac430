// The world keeps its framing at any window shape: never less across than a 16:9 screen shows.

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/render_list.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vec2;

constexpr float kSize = 5.0f;                             // the authored half-height
constexpr float kDesignHalfWidth = kSize * 16.0f / 9.0f;  // what a 16:9 screen shows across

struct Shape {
    const char* name;
    int width, height;
    bool narrower;  // than 16:9: shows more above and below
};
const Shape kShapes[] = {
    {"16:9", 1920, 1080, false},
    {"4:3", 1024, 768, true},
    {"19.5:9 landscape", 2340, 1080, false},
    {"9:16 portrait", 1080, 1920, true},
    {"tiny 160x90", 160, 90, false},
    {"square", 500, 500, true},
};

class CameraFitTest : public testing_support::EngineTest {
protected:
    CameraFitTest() {
        auto& o = engine::GameObject::Create("camera");
        o.transform().SetPosition({3.0f, 1.0f, -10.0f});
        cam = &o.AddComponent<engine::Camera>();
        cam->orthographicSize = kSize;
    }
    engine::Camera* cam;
};

TEST_F(CameraFitTest, ShowsAtLeastTheDesignWidthAtTheScreensShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const testing_support::ScopedScreenSize screen(s.width, s.height);
        const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
        EXPECT_GE(cam->halfWidth(), kDesignHalfWidth * (1.0f - 1e-6f));
        EXPECT_NEAR(cam->halfWidth() / cam->halfHeight(), aspect, 1e-5f);
        if (s.narrower) {
            EXPECT_NEAR(cam->halfWidth(), kDesignHalfWidth, 1e-4f);
            EXPECT_GT(cam->halfHeight(), kSize);
        } else {
            EXPECT_EQ(cam->halfHeight(), kSize);  // exactly: the design and wider screens are unchanged
        }
        EXPECT_EQ(cam->orthographicSize, kSize);  // the authored size is left alone
    }
}

// The drawing, the pointer and the camera's own conversions all go through one fitted view.
TEST_F(CameraFitTest, DrawingAndConversionsShareTheFittedView) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const testing_support::ScopedScreenSize screen(s.width, s.height);
        engine::RenderList list;
        cam->Draw(list);
        EXPECT_EQ(list.view.center, (Vec2{3.0f, 1.0f}));
        EXPECT_EQ(list.view.orthographicSize, cam->halfHeight());
        const engine::ViewTransform drawn{list.view, s.width, s.height};
        const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
        for (Vec2 corner : {Vec2{0, 0}, Vec2{w, h}, Vec2{w * 0.5f, h * 0.5f}, Vec2{w, 0}}) {
            const Vec2 world = cam->ScreenToWorld(corner);
            EXPECT_NEAR(world.x, drawn.ScreenToWorld(corner).x, 1e-4f);
            EXPECT_NEAR(world.y, drawn.ScreenToWorld(corner).y, 1e-4f);
            const Vec2 back = cam->WorldToScreen(world);
            EXPECT_NEAR(back.x, corner.x, 1e-2f);
            EXPECT_NEAR(back.y, corner.y, 1e-2f);
        }
        // The screen's left and right edges lie a fitted half-width either side of the camera.
        EXPECT_NEAR(cam->ScreenToWorld({0, h * 0.5f}).x, 3.0f - cam->halfWidth(), 1e-4f);
        EXPECT_NEAR(cam->ScreenToWorld({w, h * 0.5f}).x, 3.0f + cam->halfWidth(), 1e-4f);
        EXPECT_NEAR(cam->ScreenToWorld({w * 0.5f, 0}).y, 1.0f + cam->halfHeight(), 1e-4f);
    }
}

TEST(FitScale, OneAtTheDesignAspectAndWiderMoreWhenNarrower) {
    struct Case {
        const char* name;
        float aspect, scale;
    };
    const Case cases[] = {
        {"16:9", 16.0f / 9.0f, 1.0f}, {"21:9", 21.0f / 9.0f, 1.0f}, {"4:3", 4.0f / 3.0f, 4.0f / 3.0f},
        {"1:1", 1.0f, 16.0f / 9.0f},  {"no width", 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(engine::FitScale(c.aspect), c.scale);
    }
}

}  // namespace
