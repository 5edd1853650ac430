// levelcheck: checks map files the way the game loads them, and more (routes, sequences,
// references, action verbs, the ride speed, the catalogues), without starting the game.
//
//   levelcheck              every map of both catalogues, and the catalogues themselves
//   levelcheck FILE...      the given maps: asset paths ("Maps/Normal/Chapter1/Map_1") or files
//
// One line per problem, "file: object: field: message" (a warning ends in "(warning)"), then
// "N maps checked, E errors, W warnings". Exit code 1 when there is an error, 0 otherwise, 2 on a bad command
// line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "game/map_content.h"
#include "level/map_check_report.h"
#include "level/map_manager.h"
#include "meta/config_data_manager.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: levelcheck [FILE...]\n"
    "  Without FILE: checks both level catalogues and every map they list.\n"
    "  FILE: a map as an asset path under assets/ without extension (Maps/Normal/Chapter1/Map_1),\n"
    "        or the path of a map file (assets/Maps/Normal/Chapter1/Map_1.json).\n"
    "  Prints one line per problem, then a summary; exits 1 when there is an error.\n";

// How a real file is named in messages: by its asset path when it lies under assets/.
std::string DisplayName(const fs::path& file) {
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(file, ec);
    const fs::path root = fs::weakly_canonical(engine::Assets::Root(), ec);
    if (!ec) {
        const fs::path rel = full.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return file.generic_string();
}

void CheckArgument(const std::string& arg, slowshot::MapCheckReport& report) {
    std::error_code ec;
    if (fs::is_regular_file(arg, ec)) {
        std::ifstream in(arg, std::ios::binary);
        if (!in) {
            ++report.mapsChecked;
            report.problems.push_back(
                {slowshot::MapProblem::Severity::Error, arg, "", "", "cannot open the file"});
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        report.CheckMapText(text.str(), DisplayName(arg), slowshot::kMapRideSpeed);
        return;
    }
    // Anything else is an asset path, which may not leave the assets folder.
    report.CheckMapAsset(arg, slowshot::kMapRideSpeed);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "-h" || a == "--help") {
            std::printf("%s", kUsage);
            return 0;
        }
        if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "levelcheck: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    // The same object types and action verbs as the game, so that the checks that ask for them mean
    // something.
    slowshot::RegisterMapContent();
    // Placed objects are checked against the shipped catalogues (weapons, ...), which live on
    // the engine's surviving objects.
    engine::Engine engine;
    const auto config = slowshot::ConfigDataManager::Instance().LoadAll();
    if (!config.ok()) {
        std::fprintf(stderr, "levelcheck: cannot read the configuration: %s\n", config.Message().c_str());
        return 1;
    }

    slowshot::MapCheckReport report;
    if (args.empty()) {
        for (std::string_view catalogue :
             {slowshot::MapManager::kNormalMapDataPath, slowshot::MapManager::kHeadShotMapDataPath})
            report.CheckCatalogue(catalogue, slowshot::kMapRideSpeed);
    } else {
        for (const std::string& a : args) CheckArgument(a, report);
    }

    for (const slowshot::MapProblem& p : report.problems) {
        const bool warning = p.severity == slowshot::MapProblem::Severity::Warning;
        std::printf("%s%s\n", p.ToString().c_str(), warning ? " (warning)" : "");
    }
    std::printf("%s\n", report.Summary().c_str());
    return report.errors() > 0 ? 1 : 0;
}
