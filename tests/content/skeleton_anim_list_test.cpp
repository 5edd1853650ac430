// The animation list in a skeleton file: read by state value, checked against the skeleton.

#include "combat/skeleton_anim_list.h"

#include <gtest/gtest.h>

#include "engine/anim/skeleton_json.h"

namespace {

// One bone and two empty animations are enough, since the list is checked only against the
// animation names. EXPECT is used because the ASSERT macros cannot stand in a function that
// returns a value.
std::shared_ptr<const engine::SkeletonData> TinySkeleton() {
    auto r = engine::SkeletonJson::Read(R"({"bones": [{"name": "root"}],
        "animations": {"idle": {}, "run": {}}})",
                                        "Skeletons/tiny.json");
    EXPECT_TRUE(r.ok()) << r.error;
    return *r.value;
}

TEST(SkeletonAnimListTest, GivesTheAnimationOfEachStateByItsValue) {
    auto data = TinySkeleton();
    auto list = slowshot::SkeletonAnimList::Read(R"({"animAssets": [
        {"index": 1, "state": "Idle", "animation": "idle"},
        {"index": 3, "state": "Jump", "animation": ""},
        {"index": 4, "state": "Run", "animation": "run"}]})",
                                                 "Skeletons/tiny.json", *data);
    ASSERT_TRUE(list.ok()) << list.error;
    // The index is the position in the result: entries 1, 3 and 4 give five places, with empty
    // strings at 0 and 2, where nothing is listed, and at 3, whose animation is empty.
    EXPECT_EQ(list.value->AnimAssets(), (std::vector<std::string>{"", "idle", "", "", "run"}));
    ASSERT_NE(list.value->Find("Run"), nullptr);
    EXPECT_EQ(list.value->Find("Run")->index, 4);
    // A missing state gives null, while state 3 is listed without an animation and still has an
    // entry, so callers can tell the two apart.
    EXPECT_EQ(list.value->At(2), nullptr);
    EXPECT_EQ(list.value->At(3)->state, "Jump");
}

TEST(SkeletonAnimListTest, BadListsNameTheFileAndField) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Indices must rise strictly, so a repeated 2 is refused as well as a lower one. The largest
    // index sets the length of the list, so 100000 would mean 100001 places for a single state.
    // Entries are counted from 0 in the messages: animAssets[1] is the second.
    const Case cases[] = {
        {"no list", R"({})", "Skeletons/tiny.json: field 'animAssets'"},
        {"unknown animation", R"({"animAssets": [{"index": 0, "state": "Idle", "animation": "walk"}]})",
         "field 'animAssets[0].animation' names no animation of the skeleton: 'walk'"},
        {"index out of order",
         R"({"animAssets": [{"index": 2, "state": "A", "animation": "idle"}, {"index": 2, "state": "B"}]})",
         "field 'animAssets[1].index' should be above the index before it"},
        {"negative index", R"({"animAssets": [{"index": -1, "state": "None"}]})",
         "field 'animAssets[0].index'"},
        {"huge index", R"({"animAssets": [{"index": 100000, "state": "Far"}]})",
         "field 'animAssets[0].index'"},
        {"no state", R"({"animAssets": [{"index": 0, "animation": "idle"}]})", "field 'animAssets[0].state'"},
        {"not JSON", "animAssets", "Skeletons/tiny.json"},
    };
    auto data = TinySkeleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = slowshot::SkeletonAnimList::Read(c.text, "Skeletons/tiny.json", *data);
        // Stops here if a bad list was accepted, since there would be no error text to search.
        ASSERT_FALSE(list.ok());
        // Only a part of the message is compared, so the wording around the file and field names
        // may change.
        EXPECT_NE(list.error.find(c.expected), std::string::npos) << list.error;
    }
}

}  // namespace
