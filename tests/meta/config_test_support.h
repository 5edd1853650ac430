/*
 * Provides what the configuration tests share: a scratch assets folder, an inventory with settable
 * counts, and small JSON documents that the loaders accept. A test creates a TempAssetRoot first,
 * writes fixtures into it and then loads through the normal asset path. The root is global to the
 * program, so only one such folder can be in effect at a time, and the previous root returns when
 * the object dies. The fixtures are returned by value, so each test can break its own copy.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "meta/item_counts.h"

namespace configtest {

/// A scratch assets folder for one test: Assets reads from it while the object lives.
class TempAssetRoot {
public:
    // The old root is saved before SetRoot replaces it. Suite and test name make up the folder
    // name, so different tests do not share one, and clearing it first removes files that an
    // aborted run left behind.
    TempAssetRoot() : previous_(engine::Assets::Root()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("slowshot_config_") + (info ? info->test_suite_name() : "t") + "_" +
                           (info ? info->name() : "x");
        // Names of parameterised tests contain slashes, which would otherwise split the folder
        // name into several levels.
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::Assets::SetRoot(root_);
    }
    // The root is restored before the folder goes away, so Assets never points at a deleted one.
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TempAssetRoot() {
        engine::Assets::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would restore the root and delete the folder a second time, while the first object is
    // still using it.
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    /// Writes `text` as the asset `relative` + ".json".
    void Write(std::string_view relative, std::string_view text) const {
        // The name may contain folders, as in ConfigData/GameConfig, and an ofstream does not
        // create them.
        const auto file = root_ / (std::string(relative) + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the caller loads it. An existing file is replaced, and binary mode writes line
        // ends unchanged.
        std::ofstream(file, std::ios::binary) << text;
    }
    void Remove(std::string_view relative) const {
        // Removing a file that does not exist is no error; the call just returns false.
        std::filesystem::remove(root_ / (std::string(relative) + ".json"));
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

/// Inventory counts held in a map; absent items count 0.
class FakeItemCounts final : public slowshot::IItemCounts {
public:
    int32_t GetItemCount(slowshot::ItemID id) override {
        // Counts each query, so a test can tell how often the inventory was asked.
        ++reads;
        // Uses find because operator[] would add an entry for each item that is merely asked
        // about.
        auto it = counts.find(id);
        return it == counts.end() ? 0 : it->second;
    }
    // Sets the count and does not add to it; returning the object allows several calls in a row.
    FakeItemCounts& Own(slowshot::ItemID id, int32_t count = 1) {
        counts[id] = count;
        return *this;
    }

    std::map<slowshot::ItemID, int32_t> counts;
    int reads = 0;
};

using Json = nlohmann::json;

/// A complete weapon record.
inline Json GunJson(const char* id, const char* type = "SINGLE", int price = 100) {
    // The type changes typeBullet alone, so a BURST record still has one bullet per shot, which
    // the loader accepts. No groupID is written: the loader compares it with the enclosing group
    // when a record has one.
    return {{"name", id},          {"id", id},         {"bullet", "Bullets/Arrow"}, {"typeBullet", type},
            {"speed", 40.0},       {"damage", 10},     {"bulletPerShot", 1},        {"timeNextBullet", 0.0},
            {"timeNextShot", 0.4}, {"maxCapacity", 6}, {"priceItem", "COIN"},       {"price", price}};
}

/// A small but complete weapon catalogue: two simple bows, a burst and an automatic weapon, one
/// enemy and one boss weapon, and empty Super, Ultimate and Base groups.
inline Json TinyWeaponConfig() {
    auto group = [](const char* name, Json guns) {
        return Json{{"name", name}, {"groupID", name}, {"weaponDataCollection", std::move(guns)}};
    };
    // The loader wants one group per WeaponGroupID, in the order of that enum, so the empty groups
    // must stay to keep EnemyBow at position 6 and BossBow at 7.
    return {{"freeGroupIDs", {"Simple", "Power"}},
            {"buyCoinGroupIDs", {"Legendary"}},
            {"spinGemGroupIDs", {"Super", "Ultimate"}},
            {"ignoreItems", Json::array()},
            {"weaponGroups",
             {group("Simple", {GunJson("WEAPON_SINGLE_STEEL_BOW"), GunJson("WEAPON_SINGLE_IRON_BOW")}),
              group("Power", {GunJson("WEAPON_BURST_GIANT_CRYSTAL", "BURST")}),
              group("Legendary", {GunJson("WEAPON_AUTOMATIC_STEEL_TEMPEST", "AUTOMATIC")}),
              group("Super", Json::array()), group("Ultimate", Json::array()), group("Base", Json::array()),
              group("EnemyBow", {GunJson("WEAPON_ENEMY", "SINGLE", 0)}),
              group("BossBow", {GunJson("WEAPON_BOSS_1_1", "SINGLE", 0)})}}};
}

/// A small outfit catalogue: two classic outfits, one ultimate, one base.
inline Json TinyOutfitConfig() {
    auto outfit = [](const char* id, int price) {
        return Json{{"name", id}, {"id", id}, {"coin_price", price}};
    };
    auto group = [](const char* name, Json list) {
        return Json{{"name", name}, {"groupID", name}, {"outfitDataCollection", std::move(list)}};
    };
    // The order counts here as well: Classic, Ultimate and Base stand at 0, 1 and 2, and the
    // loader refuses a group found at another position.
    return {{"levelRewardIDs", {"Classic"}},
            {"spinGemIDs", {"Ultimate"}},
            {"ignoreItems", Json::array()},
            {"outfitGroups",
             {group("Classic", {outfit("OUTFIT_CLASSIC_WARRIOR", 0), outfit("OUTFIT_CLASSIC_KANA", 500)}),
              group("Ultimate", {outfit("OUTFIT_ULTIMATE_DUSK_WARDEN", 6000)}),
              group("Base", {outfit("OUTFIT_BASE_1", 1000)})}}};
}

// One red circle around the centre, reaching from -0.5 to 0.5 and so well inside the icon box of
// -1 to 1.
inline Json TinyIcon() {
    return {{"shapes", {{{"circle", {0.0, 0.0}}, {"radius", 0.5}, {"color", "#ff0000"}}}}};
}

}  // namespace configtest
