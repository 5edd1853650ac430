// The prop map types: what they refuse (naming the field), what they warn about, what they build
// and how the names they hold are resolved.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/archer_trap.h"
#include "combat/explosive_barrel.h"
#include "combat/hostage.h"
#include "combat/prop_map_types.h"
#include "combat/spike_trap.h"
#include "fx/auto_transparent.h"
#include "level/map.h"
#include "level/map_builder.h"
#include "level/map_check_report.h"
#include "level/map_loader.h"
#include "map_object_entries.h"
#include "map_test_support.h"
#include "meta/config_data_manager.h"

namespace {

using slowshot::MapProblem;
using Severity = MapProblem::Severity;

constexpr const char* kFile = map_test::kEntriesFile;

using map_test::Has;
using map_test::MapWith;
using map_test::Problems;

class PropMapTypesTest : public map_test::MapTest {
protected:
    // The prop types must be registered before any map text is parsed, or names such as "barrel"
    // would mean nothing to the loader.
    PropMapTypesTest() { slowshot::RegisterPropMapTypes(); }
};

TEST_F(PropMapTypesTest, BadValuesAreErrorsNamingTheField) {
    struct Case {
        const char* name;
        // One or more JSON objects separated by commas, without the surrounding list; MapWith
        // turns them into a whole map text.
        const char* objects;
        // The field as the error message spells it. A bad entry inside a list carries its index,
        // as in "characters[0]", while a fault of the list as a whole names just the list.
        const char* field;
    };
    // Each entry has a single fault. Where another object is needed it is supplied, such as the
    // marker for the unknown gun and sound, so that a missing target cannot be the reason for the
    // refusal. The spike trap refuses an archer trap as a victim although a barrel accepts one, as
    // the build test below shows.
    const Case cases[] = {
        {"barrel naming itself", R"({"type": "barrel", "id": "b", "position": [1, 0], "barrels": ["b"]})",
         "barrels"},
        {"barrel list not a list", R"({"type": "barrel", "id": "b", "position": [1, 0], "characters": "h"})",
         "characters"},
        {"barrel naming a missing object",
         R"({"type": "barrel", "id": "b", "position": [1, 0], "characters": ["x"]})", "characters[0]"},
        {"barrel naming a cover as a victim",
         R"({"type": "barrel", "id": "b", "position": [1, 0], "characters": ["c"]},
            {"type": "cover", "id": "c", "position": [3, 0]})",
         "characters[0]"},
        {"barrel naming a hostage as a barrel",
         R"({"type": "barrel", "id": "b", "position": [1, 0], "barrels": ["h"]},
            {"type": "hostage", "id": "h", "position": [3, 0]})",
         "barrels[0]"},
        {"hostage head above its hair",
         R"({"type": "hostage", "id": "h", "position": [1, 0], "headHeight": 3})", "headHeight"},
        {"hostage head as text", R"({"type": "hostage", "id": "h", "position": [1, 0], "headHeight": "top"})",
         "headHeight"},
        {"hostage flip not a bool", R"({"type": "hostage", "id": "h", "position": [1, 0], "flip": 1})",
         "flip"},
        {"spike weight of one number",
         R"({"type": "spikeTrap", "id": "s", "position": [1, 3], "weight": [1]})", "weight"},
        {"spike trap over an archer trap",
         R"({"type": "spikeTrap", "id": "s", "position": [1, 3], "characters": ["t"]},
            {"type": "archerTrap", "id": "t", "position": [3, 0], "target": "s"})",
         "characters[0]"},
        {"archer trap without a target", R"({"type": "archerTrap", "id": "t", "position": [1, 0]})",
         "target"},
        {"archer trap shooting itself",
         R"({"type": "archerTrap", "id": "t", "position": [1, 0], "target": "t"})", "target"},
        {"archer trap with an unknown gun",
         R"({"type": "archerTrap", "id": "t", "position": [1, 0], "target": "m", "gun": "CANNON"},
            {"type": "marker", "id": "m", "position": [5, 0]})",
         "gun"},
        {"archer trap with an unknown sound",
         R"({"type": "archerTrap", "id": "t", "position": [1, 0], "target": "m", "shootSound": "Boom"},
            {"type": "marker", "id": "m", "position": [5, 0]})",
         "shootSound"},
        {"cover of no width", R"({"type": "cover", "id": "c", "position": [1, 0], "size": [0, 2]})", "size"},
        {"cover colour out of range",
         R"({"type": "cover", "id": "c", "position": [1, 0], "color": [300, 0, 0]})", "color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = slowshot::ParseMapDef(MapWith(c.objects), kFile);
        EXPECT_FALSE(loaded.ok());
        // The colons on both sides make the match exact: looking for ": barrels: " does not accept
        // a message about "barrels[0]", nor one that merely mentions the word elsewhere.
        EXPECT_NE(loaded.error.find(std::string(": ") + c.field + ": "), std::string::npos) << loaded.error;
    }
}

TEST_F(PropMapTypesTest, UnknownFieldsAreWarningsAndTheMapStillLoads) {
    // Both objects are valid apart from one extra key each, so the absence of errors below shows
    // that an unknown key alone does not reject a map.
    const auto problems = Problems(R"({"type": "barrel", "id": "b", "position": [1, 0], "radius": 2},
                                      {"type": "cover", "id": "c", "position": [3, 0], "opacity": 0.5})");
    EXPECT_TRUE(Has(problems, Severity::Warning, "radius"));
    EXPECT_TRUE(Has(problems, Severity::Warning, "opacity"));
    // The warnings may come with others, but a single error would mean the map is refused.
    EXPECT_FALSE(std::any_of(problems.begin(), problems.end(),
                             [](const MapProblem& p) { return p.severity == Severity::Error; }));
}

TEST_F(PropMapTypesTest, EntriesBuildAndTheirNamesResolveWhateverTheOrder) {
    // The barrel names objects placed after it.
    auto loaded = slowshot::ParseMapDef(MapWith(R"(
        {"type": "barrel", "id": "b1", "position": [4, 0], "characters": ["h1", "t1"], "barrels": ["b2"]},
        {"type": "barrel", "id": "b2", "position": [5, 0], "barrels": ["b1"]},
        {"type": "hostage", "id": "h1", "position": [6, 0], "flip": true, "headHeight": 0.9},
        {"type": "archerTrap", "id": "t1", "position": [8, 0], "target": "h1", "characters": ["h1"],
         "shootSound": "Trap_Ban_Cung"},
        {"type": "spikeTrap", "id": "s1", "position": [10, 3], "weight": [0.5, -1], "characters": ["h1"]},
        {"type": "cover", "id": "c1", "position": [12, 1], "size": [2, 3], "color": [10, 20, 30, 200]})"),
                                        kFile);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // Names can be resolved only once the objects exist. b1 and b2 name each other, so no order of
    // the entries would let a single pass link them both while building.
    slowshot::Map& map = slowshot::BuildMap(*loaded.value, scene);

    auto* b1 = map.FindPlacedObject("b1")->GetComponent<slowshot::ExplosiveBarrel>();
    auto* b2 = map.FindPlacedObject("b2")->GetComponent<slowshot::ExplosiveBarrel>();
    auto* h1 = map.FindPlacedObject("h1")->GetComponent<slowshot::Hostage>();
    auto* t1 = map.FindPlacedObject("t1")->GetComponent<slowshot::ArcherTrap>();
    auto* s1 = map.FindPlacedObject("s1")->GetComponent<slowshot::SpikeTrap>();
    // Stops the test if a component is missing, because the checks below dereference all five
    // pointers.
    ASSERT_TRUE(b1 && b2 && h1 && t1 && s1);
    ASSERT_EQ(b1->characters.size(), 2u);
    EXPECT_EQ(b1->characters[0].Get(), h1);
    // The victims of a barrel are of mixed kinds: a hostage and an archer trap share one list, in
    // the order in which the map names them.
    EXPECT_EQ(b1->characters[1].Get(), t1);
    ASSERT_EQ(b1->barrels.size(), 1u);
    EXPECT_EQ(b1->barrels[0].Get(), b2);
    EXPECT_EQ(b2->barrels[0].Get(), b1);

    EXPECT_TRUE(h1->flip);
    EXPECT_NEAR(h1->HeadHeight(), 0.9f, 1e-4f);
    // The target is held as a game object, not as a component, which is why a plain marker can
    // also be aimed at. The victim lists hold the components themselves.
    EXPECT_EQ(t1->objTarget.Get(), &h1->gameObject());
    EXPECT_EQ(t1->shootSoundName, "Trap_Ban_Cung");
    ASSERT_EQ(t1->characters.size(), 1u);
    EXPECT_EQ(t1->gun->gunId, slowshot::ItemID::WEAPON_TRAP_BOW) << "the default gun";
    ASSERT_EQ(s1->characters.size(), 1u);
    // The weight in the map is an offset from the trap, not a place in the world: (10, 3) plus
    // (0.5, -1) gives (10.5, 2).
    const engine::Vec3 weight = s1->objWeight->transform().position();
    EXPECT_NEAR(weight.x, 10.5f, 1e-4f);
    EXPECT_NEAR(weight.y, 2.0f, 1e-4f);

    engine::GameObject* c1 = map.FindPlacedObject("c1");
    ASSERT_NE(c1, nullptr);
    auto* cover = c1->GetComponent<slowshot::AutoTransparent>();
    // The cover is checked apart from the other five, and the pointer must be valid before its
    // renderer is read.
    ASSERT_NE(cover, nullptr);
    // The fourth number is the alpha, so a see-through colour given in the map has to reach the
    // renderer unchanged.
    EXPECT_EQ(cover->renderer->color, (engine::Color{10, 20, 30, 200}));
}

TEST_F(PropMapTypesTest, TheContentCheckWantsTheArcherTrapsGunInTheWeaponCatalogue) {
    const std::string text = MapWith(R"({"type": "archerTrap", "id": "t", "position": [1, 0], "target": "m"},
                                        {"type": "marker", "id": "m", "position": [5, 0]})");
    // The same text is checked before and after the gun is removed. This first pass proves that
    // the later error comes from the missing catalogue record and not from the map.
    slowshot::MapCheckReport shipped;
    shipped.CheckMapText(text, kFile, 5.0f);
    // The map names no gun, so it is the default trap bow that gets looked up.
    EXPECT_FALSE(Has(shipped.problems, Severity::Error, "gun"));

    slowshot::GunDataManager* weapons = slowshot::ConfigDataManager::Instance().GetWeaponDataManager();
    ASSERT_NE(weapons, nullptr);
    // Every group is searched, because the check must not find the gun anywhere. This edits the
    // catalogue held by the singleton in place, not a copy.
    for (auto& group : weapons->weaponGroups)
        std::erase_if(group.weaponDataCollection,
                      [](const slowshot::GunData& d) { return d.id == slowshot::ItemID::WEAPON_TRAP_BOW; });
    slowshot::MapCheckReport missing;
    missing.CheckMapText(text, kFile, 5.0f);
    // The singleton outlives the test, so the edited catalogue is cleared here; the result needed
    // below is already stored in missing.
    slowshot::ConfigDataManager::Instance().Clear();
    EXPECT_TRUE(Has(missing.problems, Severity::Error, "gun"));
}

}  // namespace
