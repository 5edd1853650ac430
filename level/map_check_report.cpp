/*
 * Gathers the faults of map texts, map assets and whole catalogues into one shared list,
 * `problems`. CheckCatalogue hands the paths it lists to CheckMapAsset, which reads the file and
 * passes its text to CheckMapText, where parsing and the further checks happen. The list and the
 * map counter are added to and not reset here, so one report can cover several calls. The error
 * and warning counts are worked out from the list when asked for.
 */
#include "level/map_check_report.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/assets.h"
#include "level/map_checks.h"
#include "level/map_data.h"
#include "level/map_object_types.h"

namespace slowshot {
namespace {

using Severity = MapProblem::Severity;

// Takes `more` by value so that the strings of a check's temporary result can be moved out instead
// of copied; the order of the problems is kept.
void Append(std::vector<MapProblem>& out, std::vector<MapProblem> more) {
    for (MapProblem& p : more) out.push_back(std::move(p));
}

// What each placed object's type checks against the shipped content.
void CheckObjectContent(const MapDef& def, std::vector<MapProblem>& out) {
    for (size_t i = 0; i < def.objects.size(); ++i) {
        const PlacedObjectDef& o = def.objects[i];
        const MapObjectType* type = MapObjectTypes::Find(o.type);
        if (!type || !type->checkContent) continue;
        // Collected apart from `out`, so that AdoptObjectProblems gets just this object's problems
        // along with the file and label they belong to.
        std::vector<MapProblem> own;
        type->checkContent(o, own);
        AdoptObjectProblems(own, def.file, MapObjectLabel("objects", i, o.id), out);
    }
}

}  // namespace

int MapCheckReport::errors() const {
    return static_cast<int>(std::count_if(problems.begin(), problems.end(),
                                          [](const MapProblem& p) { return p.severity == Severity::Error; }));
}

// Whatever is not an error counts as a warning: 5 problems with 2 errors give 3.
int MapCheckReport::warnings() const { return static_cast<int>(problems.size()) - errors(); }

std::string MapCheckReport::Summary() const {
    // The singular is for exactly 1, so zero takes the plural: "1 map checked, 0 errors, 2
    // warnings".
    return std::to_string(mapsChecked) + (mapsChecked == 1 ? " map" : " maps") + " checked, " +
           std::to_string(errors()) + (errors() == 1 ? " error, " : " errors, ") +
           std::to_string(warnings()) + (warnings() == 1 ? " warning" : " warnings");
}

std::optional<MapDef> MapCheckReport::CheckMapText(std::string_view text, std::string_view file,
                                                   float speed) {
    // Counted before parsing, so a map that fails to load is still in the total.
    ++mapsChecked;
    auto loaded = ParseMapDef(text, file, &problems);
    // The parser has already put its problems in the list, and the checks below need a definition.
    // Faults they find do not turn the result into nullopt.
    if (!loaded.ok()) return std::nullopt;
    Append(problems, CheckActionVerbs(*loaded.value));
    Append(problems, CheckRideSpeed(*loaded.value, speed));
    CheckObjectContent(*loaded.value, problems);
    return std::move(loaded.value);
}

std::optional<MapDef> MapCheckReport::CheckMapAsset(std::string_view assetPath, float speed) {
    const std::string file = std::string(assetPath) + ".json";
    // Does its own counting, because a map refused here does not reach CheckMapText; either way
    // one call adds one to mapsChecked.
    auto fail = [&](std::string message) {
        ++mapsChecked;
        problems.push_back({Severity::Error, file, "", "", std::move(message)});
        return std::nullopt;
    };
    if (auto where = engine::Assets::Resolve(assetPath, ".json"); !where.ok()) return fail(where.error);
    if (!engine::Assets::Exists(assetPath, ".json")) return fail("no such file in the assets folder");
    auto text = engine::Assets::ReadText(assetPath, ".json");
    if (!text.ok()) return fail(text.error);
    return CheckMapText(*text.value, file, speed);
}

void MapCheckReport::CheckCatalogue(std::string_view assetPath, float speed) {
    const std::string file = std::string(assetPath) + ".json";
    auto loaded = MapData::Load(assetPath);
    if (!loaded.ok()) {
        // The catalogue's reader names file and field on each line already.
        std::istringstream lines(loaded.error);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) problems.push_back({Severity::Error, "", "", "", line});
        return;
    }
    const MapData& data = *loaded.value;
    // No return is needed here: without maps the loops below find nothing to do.
    if (!data.FirstMap())
        problems.push_back(
            {Severity::Error, file, "chapters", "", "lists no level; the game has no map to load"});

    std::map<std::string, std::optional<MapDef>> checked;  // by path: a map listed twice is checked once
    for (size_t ci = 0; ci < data.chapters.size(); ++ci) {
        const Chapter& chapter = data.chapters[ci];
        for (size_t mi = 0; mi < chapter.maps.size(); ++mi) {
            const MapReferent& referent = chapter.maps[mi];
            // A map that did not load is remembered too, as an empty optional. Two entries naming
            // the same missing file give one checked map, one error for the file and one error for
            // each entry.
            auto it = checked.find(referent.path);
            if (it == checked.end())
                it = checked.emplace(referent.path, CheckMapAsset(referent.path, speed)).first;
            const std::string entry = "chapters[" + std::to_string(ci) + "].maps[" + std::to_string(mi) + "]";
            if (!it->second)
                problems.push_back({Severity::Error, file,
                                    referent.name.empty() ? entry : entry + " '" + referent.name + "'",
                                    "path", "the map \"" + referent.path + "\" does not load"});
            else
                Append(problems, CheckReferent(referent, file, entry, *it->second));
        }
    }
}

}  // namespace slowshot
