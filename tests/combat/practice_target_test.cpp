// Practice boards: arrows count on them without using them up; maps place them by type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/player_gun_line.h"
#include "combat/practice_target.h"
#include "game/map_content.h"
#include "gun_fixtures.h"
#include "level/map.h"
#include "level/map_builder.h"
#include "level/map_loader.h"

namespace combat_test {
namespace {

using slowshot::ItemID;
using slowshot::PracticeTarget;

// Handed to the parser beside the JSON text, and expected back in its error messages.
constexpr const char* kFile = "Maps/Test/Chapter1/Map_7.json";

// The objects text is pasted in as raw JSON, so it must be a whole array. The rest is a small map
// with one path along x from 0 to 9.
std::string MapWithObjects(const std::string& objects) {
    return R"({"id": 7, "segments": [{"name": "Path_1", "points": [[0,0],[3,0],[6,0],[9,0]]}], "objects": )" +
           objects + "}";
}

class PracticeTargetTest : public GunTest {};

// One second of flight carries the arrow past x 2 and x 4. A count of exactly 1 on each board
// shows that the first did not stop the arrow and that passing through adds no second hit.
TEST_F(PracticeTargetTest, AnArrowThroughTwoBoardsHitsEachOnceAndLeavesThemStanding) {
    PracticeTarget& a = InScene(PracticeTarget::Create("a", nullptr, {2.0f, 0.0f}));
    PracticeTarget& b = InScene(PracticeTarget::Create("b", nullptr, {4.0f, 0.0f}));
    auto& gun = MakeGun<slowshot::SingleGun>(ItemID::WEAPON_SINGLE_STEEL_BOW);
    slowshot::BaseBullet* arrow = gun.CreateBullet({0.0f, 0.0f, 0.0f}, {0, 0, -90.0f});  // flies +x
    ASSERT_NE(arrow, nullptr);
    Step(64);
    EXPECT_EQ(a.hitCount(), 1);
    EXPECT_EQ(b.hitCount(), 1);
    EXPECT_FALSE(a.isDie());
    EXPECT_FALSE(b.isDie());
    EXPECT_EQ(std::count(fx.calls.begin(), fx.calls.end(), "blood"), 0) << "a board does not bleed";
}

// Path orders reach the board through their own call and must leave the count at 0; a hit through
// Contact raises it and starts the flash and the wobble.
TEST_F(PracticeTargetTest, AHitFlashesAndWobblesForAWhileAndPathOrdersAreNoHits) {
    PracticeTarget& t = InScene(PracticeTarget::Create("t", nullptr, {0.0f, 0.0f}));
    slowshot::PlayerStateParams order;
    t.OnPathOrders(order);
    EXPECT_EQ(t.hitCount(), 0);
    slowshot::AttackParams hit;
    t.Contact(hit);
    EXPECT_EQ(t.hitCount(), 1);
    EXPECT_TRUE(t.flashing());
    Step(1);
    EXPECT_NE(t.wobbleAngle(), 0.0f);
    // Seconds become steps at 64 a second. The cast rounds down, so 4 more steps make sure the
    // wobble is over: a length of 0.5 s would give 32 + 4 = 36.
    Step(static_cast<int>(PracticeTarget::kWobbleSeconds * 64.0f) + 4);
    EXPECT_FALSE(t.flashing());
    EXPECT_EQ(t.wobbleAngle(), 0.0f);
}

// The line runs level at y 1.2 for 10 units, so it meets the board at x 3. No step is made between
// the two updates: the second one has to take the highlight away itself.
TEST_F(PracticeTargetTest, TheAimLineHighlightsTheBoardOnlyWhileItIsOnIt) {
    PracticeTarget& t = InScene(PracticeTarget::Create("t", nullptr, {3.0f, 1.2f}));
    auto& line = engine::GameObject::Create("line").AddComponent<slowshot::PlayerGunLine>();
    line.maskTarget = engine::Layers::GetMask({slowshot::StrLayer::Enemy});
    line.length = 10.0f;
    line.Init();
    line.SetEnable(true);
    line.OnUpdate({0.0f, 1.2f}, {1.0f, 0.0f});
    EXPECT_TRUE(t.highlighted());
    line.OnUpdate({0.0f, 1.2f}, {0.0f, 1.0f});  // aimed straight up, off the board
    EXPECT_FALSE(t.highlighted());
}

TEST_F(PracticeTargetTest, TheMapTypeBuildsBoardsAndNamesABadSize) {
    slowshot::RegisterMapContent();
    auto good = slowshot::ParseMapDef(
        MapWithObjects(R"([{"type": "practiceTarget", "id": "p1", "position": [5, 1.2], "size": 0.8},
                            {"type": "practiceTarget", "id": "p2", "position": [7, 1.2]}])"),
        kFile);
    ASSERT_TRUE(good.ok()) << good.error;
    slowshot::Map& map = slowshot::BuildMap(*good.value, scene);
    engine::GameObject* p1 = map.FindPlacedObject("p1");
    engine::GameObject* p2 = map.FindPlacedObject("p2");
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    ASSERT_NE(p1->GetComponent<PracticeTarget>(), nullptr);
    EXPECT_FLOAT_EQ(p1->GetComponent<PracticeTarget>()->size, 0.8f);
    EXPECT_FLOAT_EQ(p2->GetComponent<PracticeTarget>()->size, 1.0f) << "size left out";
    EXPECT_NEAR(p1->transform().position().y, 1.2f, 1e-4f);

    struct Case {
        const char* name;
        const char* size;
    };
    // Each text goes into the JSON as it stands, so "big" brings its own quotes to arrive as a
    // string and not as broken JSON.
    const Case cases[] = {{"zero", "0"}, {"negative", "-1"}, {"text", R"("big")"}, {"too big", "50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = slowshot::ParseMapDef(
            MapWithObjects(
                std::string(R"([{"type": "practiceTarget", "id": "p1", "position": [5, 1], "size": )") +
                c.size + "}]"),
            kFile);
        EXPECT_FALSE(bad.ok());
        // The message has to name the file, the place in the array, the id and the field, so that
        // a map's author can find the bad value.
        EXPECT_NE(bad.error.find(std::string(kFile) + ": objects[0] 'p1': size:"), std::string::npos)
            << bad.error;
    }
}

}  // namespace
}  // namespace combat_test
