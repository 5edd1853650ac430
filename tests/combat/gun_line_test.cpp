#include <gtest/gtest.h>

#include "combat/player_gun_line.h"
#include "gun_fixtures.h"

namespace combat_test {
namespace {

using engine::Vec2;

class GunLineTest : public GunTest {
protected:
    GunLineTest() {
        line = &engine::GameObject::Create("line").AddComponent<slowshot::PlayerGunLine>();
        line->maskLine = engine::Layers::GetMask({slowshot::StrLayer::Iris});
        line->maskTarget = engine::Layers::GetMask({slowshot::StrLayer::Enemy});
        line->length = 10.0f;
        line->Init();
        line->SetEnable(true);
    }
    slowshot::PlayerGunLine* line = nullptr;
};

TEST_F(GunLineTest, ABounceDrawsThreePointsAndTracksOnlyTheBouncedPart) {
    // A wall at x = 4 facing -x; the line runs along +x from the origin, tilted up 45 degrees.
    MakeTarget({4.5f, 0.0f}, {1.0f, 20.0f}, slowshot::StrLayer::Iris);
    LoggingTarget& before = MakeTarget({1.0f, 1.0f}, {0.5f, 0.5f});  // on the first part
    LoggingTarget& after = MakeTarget({2.0f, 6.0f}, {0.5f, 0.5f});   // on the bounced part
    line->OnUpdate({0.0f, 0.0f}, {2.0f, 2.0f});
    auto pts = line->linePoints();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_NEAR(pts[1].x, 4.0f, 1e-3f);
    EXPECT_NEAR(pts[1].y, 4.0f, 1e-3f);
    const float rest = 10.0f - std::sqrt(32.0f);  // the drawn bounce is the remaining length
    EXPECT_NEAR(pts[2].x, 4.0f - rest / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(pts[2].y, 4.0f + rest / std::sqrt(2.0f), 1e-3f);
    EXPECT_EQ(before.Count("in"), 0);
    EXPECT_EQ(after.Count("in"), 1) << "tracking reaches past the drawn end: a full length from the bounce";
}

TEST_F(GunLineTest, InOnceOutOnceAcrossFramesAndSwitchingOff) {
    LoggingTarget& a = MakeTarget({3.0f, 0.0f}, {0.5f, 0.5f});
    LoggingTarget& b = MakeTarget({6.0f, 0.0f}, {0.5f, 0.5f});
    line->OnUpdate({0, 0}, {1, 0});
    line->OnUpdate({0, 0}, {1, 0});
    ASSERT_EQ(line->linePoints().size(), 2u);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"in"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"in"}));
    line->OnUpdate({0, 0.0f}, {1.0f, 0.5f});  // passes above a, still ... above both: nothing found
    EXPECT_EQ(a.calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"in", "out"}));
    line->OnUpdate({0, 0}, {1, 0});
    line->SetEnable(false);
    EXPECT_EQ(a.Count("out"), 2);
    EXPECT_EQ(b.Count("out"), 2);
    EXPECT_TRUE(line->linePoints().empty());
    line->SetEnable(false);
    EXPECT_EQ(a.Count("out"), 2) << "nothing pending, nothing sent";
}

TEST_F(GunLineTest, OutNoticesGoOnlyToTargetsThatStillExist) {
    LoggingTarget& a = MakeTarget({3.0f, 0.0f}, {0.5f, 0.5f});
    LoggingTarget& b = MakeTarget({6.0f, 0.0f}, {0.5f, 0.5f});
    line->OnUpdate({0, 0}, {1, 0});
    engine->Destroy(a.gameObject());
    Step();  // destruction happens at the end of the frame
    line->SetEnable(false);
    EXPECT_EQ(b.Count("out"), 1);
    EXPECT_EQ(line->targets().size(), 0u);
}

}  // namespace
}  // namespace combat_test
