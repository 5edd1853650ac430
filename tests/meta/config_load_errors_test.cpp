/*
 * Checks that faulty configuration files are refused with a message precise enough to find the
 * fault. The main test runs a table: each case writes a valid fixture, loads it, breaks one thing
 * and loads it again through ErrorOf, which turns the result into plain text. The remaining tests
 * cover files that cannot be read as an object at all, several faults in one file, and icon
 * entries without a picture, which are only logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config_test_support.h"
#include "engine/core/log.h"
#include "meta/config_data_manager.h"

namespace configtest {
namespace {

using namespace slowshot;

// An empty string stands for a successful load. Each instance has the same plain signature
// whatever T is, so the table can hold loaders for different asset types as function pointers.
template <class T>
std::string ErrorOf(std::string_view path) {
    auto r = LoadConfigAsset<T>(path);
    return r.ok() ? std::string() : r.error;
}

// Needs one entry for each feature, since the loader refuses a file that lacks one. Entries follow
// the order of FeatureIDNames, and the case that erases index 6 counts on Shop standing there.
Json TinyFeatures() {
    Json list = Json::array();
    for (const auto& n : FeatureIDNames())
        list.push_back(
            {{"name", std::string(n.name)}, {"featureID", std::string(n.name)}, {"unlockLevel", 2}});
    return {{"featureUnlocks", list}};
}

// Seven days with one item and one amount each, because the loader checks both the number of days
// and that the two lists of a day are equally long.
Json TinyGifts() {
    Json days = Json::array();
    for (int d = 0; d < 7; ++d) days.push_back({{"items", {"COIN"}}, {"values", {100}}});
    return {{"dailyGiftDataCollection", days}};
}

// Each case starts from a valid file, breaks one thing, and expects the load to refuse it with a
// message that names the file and the field.
TEST(ConfigLoadErrorsTest, BadFilesAreRefusedNamingFileAndField) {
    using Edit = std::function<void(Json&)>;
    // fixture and load are plain function pointers, so a lambda used as a fixture must not capture
    // anything. edit is a std::function because several edits capture gun0.
    struct Case {
        const char* name;
        std::string_view path;
        Json (*fixture)();
        Edit edit;
        std::string (*load)(std::string_view);
        const char* expected;
    };
    // The explicit return type matters: it hands out a reference into the document, so an edit
    // changes the file's content and not a copy. It picks the first weapon of the Simple group.
    auto gun0 = [](Json& j) -> Json& { return j["weaponGroups"][0]["weaponDataCollection"][0]; };
    // The positions in the expected texts come from the fixtures. In TinyWeaponConfig group 2 is
    // Legendary, which holds the automatic weapon; erasing group 7 leaves 7 of 8; and freeGroupIDs
    // already has two names, so the one added is number 2. Changing a fixture means going through
    // these numbers again.
    const Case cases[] = {
        {"weapon field missing", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [&](Json& j) { gun0(j).erase("speed"); }, ErrorOf<GunDataManager>,
         "ConfigData/WeaponConfig.json: field 'weaponGroups[0].weaponDataCollection[0].speed' is missing"},
        {"weapon field of the wrong type", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [&](Json& j) { gun0(j)["damage"] = "ten"; }, ErrorOf<GunDataManager>,
         "ConfigData/WeaponConfig.json: field 'weaponGroups[0].weaponDataCollection[0].damage' should be an "
         "integer, not a string"},
        {"weapon groups swapped", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [](Json& j) { std::swap(j["weaponGroups"][0], j["weaponGroups"][1]); }, ErrorOf<GunDataManager>,
         "ConfigData/WeaponConfig.json: field 'weaponGroups[0].groupID' is 'Power' (1) but the group stands "
         "at "
         "position 0"},
        {"weapon group missing", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [](Json& j) { j["weaponGroups"].erase(7); }, ErrorOf<GunDataManager>,
         "field 'weaponGroups' holds 7 groups; it needs one per WeaponGroupID (8)"},
        {"record says another group", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [&](Json& j) { gun0(j)["groupID"] = "Power"; }, ErrorOf<GunDataManager>,
         "field 'weaponGroups[0].weaponDataCollection[0].groupID' is 'Power' but the record is listed in "
         "group "
         "'Simple'"},
        {"unknown item name", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [&](Json& j) { gun0(j)["id"] = "WEAPON_LASER"; }, ErrorOf<GunDataManager>,
         "field 'weaponGroups[0].weaponDataCollection[0].id' names no ItemID: 'WEAPON_LASER'"},
        {"outfit in the weapon list", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [&](Json& j) { gun0(j)["id"] = "OUTFIT_BASE_1"; }, ErrorOf<GunDataManager>,
         "names 'OUTFIT_BASE_1', which is no weapon"},
        {"weapon listed twice", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [](Json& j) {
             // The iron bow is already listed in group 0. Added behind Power's own weapon it
             // becomes record 1 of group 1, so the case shows that duplicates are found across
             // groups and that the later one is named.
             j["weaponGroups"][1]["weaponDataCollection"].push_back(GunJson("WEAPON_SINGLE_IRON_BOW"));
         },
         ErrorOf<GunDataManager>,
         "field 'weaponGroups[1].weaponDataCollection[1].id' lists 'WEAPON_SINGLE_IRON_BOW' a second time"},
        {"price in a counter", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [&](Json& j) { gun0(j)["priceItem"] = "VIDEO_ADS"; }, ErrorOf<GunDataManager>,
         "field 'weaponGroups[0].weaponDataCollection[0].priceItem' names no currency (COIN or GEM): "
         "'VIDEO_ADS'"},
        {"automatic weapon without a fire interval", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [](Json& j) { j["weaponGroups"][2]["weaponDataCollection"][0]["timeNextShot"] = 0; },
         ErrorOf<GunDataManager>, "'weaponGroups[2].weaponDataCollection[0].timeNextShot' must be above 0"},
        {"offer of enemy weapons", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [](Json& j) { j["freeGroupIDs"].push_back("EnemyBow"); }, ErrorOf<GunDataManager>,
         "field 'freeGroupIDs[2]' offers group 'EnemyBow', whose weapons the player never owns"},
        {"ignored weapon not in the catalogue", "ConfigData/WeaponConfig", TinyWeaponConfig,
         [](Json& j) { j["ignoreItems"].push_back("WEAPON_SUPER_1"); }, ErrorOf<GunDataManager>,
         "field 'ignoreItems[0]' names 'WEAPON_SUPER_1', which no group lists"},
        {"outfit groups out of order", "ConfigData/OutfitConfig", TinyOutfitConfig,
         [](Json& j) { std::swap(j["outfitGroups"][1], j["outfitGroups"][2]); }, ErrorOf<OutfitDataManager>,
         "ConfigData/OutfitConfig.json: field 'outfitGroups[1].groupID' is 'Base' (2) but the group stands "
         "at "
         "position 1"},
        {"outfit price missing", "ConfigData/OutfitConfig", TinyOutfitConfig,
         [](Json& j) { j["outfitGroups"][0]["outfitDataCollection"][1].erase("coin_price"); },
         ErrorOf<OutfitDataManager>,
         "ConfigData/OutfitConfig.json: field 'outfitGroups[0].outfitDataCollection[1].coin_price' is "
         "missing"},
        {"outfit group list of the wrong type", "ConfigData/OutfitConfig", TinyOutfitConfig,
         [](Json& j) { j["levelRewardIDs"] = "Classic"; }, ErrorOf<OutfitDataManager>,
         "field 'levelRewardIDs' should be an array, not a string"},
        {"feature without entry", "ConfigData/FeatureUnlockConfig", TinyFeatures,
         [](Json& j) { j["featureUnlocks"].erase(6); }, ErrorOf<FeatureUnlockConfig>,
         "ConfigData/FeatureUnlockConfig.json: field 'featureUnlocks' has no entry for feature 'Shop'"},
        {"unlock level as text", "ConfigData/FeatureUnlockConfig", TinyFeatures,
         [](Json& j) { j["featureUnlocks"][2]["unlockLevel"] = "4"; }, ErrorOf<FeatureUnlockConfig>,
         "field 'featureUnlocks[2].unlockLevel' should be an integer, not a string"},
        {"icon colour malformed", "ConfigData/SpriteManager",
         [] {
             // In nlohmann's brace lists a list of pairs that start with a string becomes an
             // object, and the braces around it make an array; this gives itemSprites one entry.
             return Json{{"itemSprites", {{{"ID", "COIN"}, {"sprite", TinyIcon()}}}},
                         {"lockedItemSprites", Json::array()}};
         },
         [](Json& j) { j["itemSprites"][0]["sprite"]["shapes"][0]["color"] = "red"; }, ErrorOf<SpriteManager>,
         "ConfigData/SpriteManager.json: field 'itemSprites[0].sprite.shapes[0].color' is not '#rrggbb'"},
        {"icon point outside its box", "ConfigData/SpriteManager",
         [] {
             return Json{{"itemSprites", {{{"ID", "COIN"}, {"sprite", TinyIcon()}}}},
                         {"lockedItemSprites", Json::array()}};
         },
         [](Json& j) {
             // The x coordinate 3 lies beyond the box, which ends at 1, while y stays inside, so a
             // single coordinate is enough for a refusal.
             j["itemSprites"][0]["sprite"]["shapes"][0]["circle"] = {3, 0};
         },
         ErrorOf<SpriteManager>,
         "field 'itemSprites[0].sprite.shapes[0].circle' lies outside the icon box [-1, 1]"},
        {"gift day with an amount short", "ConfigData/DailyGiftDataManager", TinyGifts,
         [](Json& j) { j["dailyGiftDataCollection"][3]["items"].push_back("GEM"); },
         ErrorOf<DailyGiftDataManager>,
         "field 'dailyGiftDataCollection[3].values' holds 1 amounts for 2 items"},
        {"gift table a day short", "ConfigData/DailyGiftDataManager", TinyGifts,
         [](Json& j) { j["dailyGiftDataCollection"].erase(6); }, ErrorOf<DailyGiftDataManager>,
         "field 'dailyGiftDataCollection' holds 6 days; the gift runs 7"},
        {"menu pose without animation", "ConfigData/UIGunData",
         [] {
             // A single pose is a complete file, so the loader does not ask for one pose per
             // weapon; that is checked on the real content elsewhere.
             return Json{{"listUIGunValues",
                          {{{"name", "Steel"}, {"gunId", "WEAPON_SINGLE_STEEL_BOW"}, {"anim", "a"}}}}};
         },
         [](Json& j) { j["listUIGunValues"][0].erase("anim"); }, ErrorOf<UIGunData>,
         "ConfigData/UIGunData.json: field 'listUIGunValues[0].anim' is missing"},
    };
    engine::ScopedLogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case. The folder name comes from the test and is therefore the same
        // each time, but the previous object has removed its folder before the next one is built.
        TempAssetRoot root;
        Json valid = c.fixture();
        root.Write(c.path, valid.dump());
        // Without this check a fixture that had gone bad could produce the expected message by
        // itself, and the edit would prove nothing.
        ASSERT_EQ(c.load(c.path), "") << "the fixture itself must load";
        Json broken = valid;
        c.edit(broken);
        root.Write(c.path, broken.dump());
        const std::string error = c.load(c.path);
        // Looks for a part of the text, since some expected strings leave out the file name and a
        // file may report more than one fault.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// Three stages fail in turn: text cut off after a comma, valid JSON with an array at the top, and
// no file. For the last one only the start of the message is compared.
TEST(ConfigLoadErrorsTest, UnreadableFilesAreRefusedNamingTheFile) {
    TempAssetRoot root;
    root.Write("ConfigData/GameConfig", "{\"slowTimeScale\": 0.2,");
    root.Write("ConfigData/UIGunData", "[1, 2]");
    engine::ScopedLogCapture quiet;
    EXPECT_EQ(ErrorOf<GameConfig>("ConfigData/GameConfig"), "ConfigData/GameConfig.json: is not valid JSON");
    EXPECT_EQ(ErrorOf<UIGunData>("ConfigData/UIGunData"),
              "ConfigData/UIGunData.json: should hold a JSON object, not an array");
    const std::string missing = ErrorOf<GunDataManager>("ConfigData/WeaponConfig");
    EXPECT_NE(missing.find("ConfigData/WeaponConfig.json: cannot open file"), std::string::npos) << missing;
}

// The two faults sit in different groups, 0 and 3, so the second is found only if the loader goes
// on after the first. Position 3 belongs to Super, and naming it Base gives the number 5.
TEST(ConfigLoadErrorsTest, OneLoadReportsEveryFaultOfTheFile) {
    TempAssetRoot root;
    Json j = TinyWeaponConfig();
    j["weaponGroups"][0]["weaponDataCollection"][0].erase("speed");
    j["weaponGroups"][3]["groupID"] = "Base";
    root.Write("ConfigData/WeaponConfig", j.dump());
    const std::string error = ErrorOf<GunDataManager>("ConfigData/WeaponConfig");
    EXPECT_NE(error.find("'weaponGroups[0].weaponDataCollection[0].speed' is missing"), std::string::npos)
        << error;
    EXPECT_NE(error.find("'weaponGroups[3].groupID' is 'Base' (5)"), std::string::npos) << error;
}

// A missing picture is not an error: the load succeeds, one line is logged per entry, and
// GetSprite returns null for that item. Callers have to expect the null.
TEST(ConfigLoadErrorsTest, IconEntryWithoutPictureLoadsAndIsReported) {
    TempAssetRoot root;
    root.Write("ConfigData/SpriteManager",
               Json{{"itemSprites", {{{"ID", "COIN"}}, {{"ID", "GEM"}, {"sprite", TinyIcon()}}}},
                    {"lockedItemSprites", {{{"ID", "WEAPON_SINGLE_IRON_BOW"}}}}}
                   .dump());
    engine::ScopedLogCapture log;
    auto r = LoadConfigAsset<SpriteManager>("ConfigData/SpriteManager");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(log.Contains("@@@@@ thieu sprite COIN"));
    EXPECT_TRUE(log.Contains("@@@@@ thieu locked sprite WEAPON_SINGLE_IRON_BOW"));
    EXPECT_FALSE(log.Contains("thieu sprite GEM"));
    // The file gives this entry only an ID and a picture, so its name is filled in from the item
    // ID.
    EXPECT_EQ(r.value->itemSprites[1].name, "GEM");
    EXPECT_EQ(r.value->GetSprite(ItemID::COIN), nullptr);
    EXPECT_NE(r.value->GetSprite(ItemID::GEM), nullptr);
}

}  // namespace
}  // namespace configtest
