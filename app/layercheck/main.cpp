// layercheck: reads every include of the game's folders and refuses any that points up the layer
// order of docs/architecture.md, or that brings a third-party header outside engine/. A failed
// check names the file, the line and the rule; the exit status is 1.
//
//   layercheck [--root DIR]     checks the tree at DIR (the current folder by default)

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// The layers, lowest first: a folder may include its own files and those of the folders before it.
constexpr std::array<std::string_view, 11> kLayers{
    "engine", "common", "meta", "fx", "level", "combat", "ui", "services", "game", "autoplay", "app"};

/// Headers of the libraries the engine wraps; only engine/ may name them. This check names the line;
/// the compiler refuses the same headers in game sources too (cmake/game_fence.h), so keep both in step.
const std::regex kThirdParty(R"(^(SDL|box2d/|sqlite3|pugixml|nlohmann/|curl/|httplib|pqxx|sodium|imgui))");
const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
const std::regex kTimeScaleWrite(R"(\bTime::SetTimeScale\s*\()");
const std::regex kDynamicCast(R"(\bdynamic_cast\s*<)");
constexpr std::string_view kTimeScaleOwner = "common/time_scale.cpp";

std::optional<size_t> LayerOf(std::string_view folder) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == folder) return i;
    return std::nullopt;
}

struct Violation {
    std::string file;
    int line = 0;
    std::string what;
};

void CheckFile(const fs::path& root, const fs::path& path, size_t layer, std::vector<Violation>& out) {
    std::ifstream in(path);
    const std::string name = fs::relative(path, root).generic_string();
    std::string text;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        const std::string code = text.substr(0, text.find("//"));
        if (layer != 0 && name != kTimeScaleOwner && std::regex_search(code, kTimeScaleWrite))
            out.push_back({name, lineNo,
                           "writes the engine's time scale: ask the scene's TimeScale (InputManager::"
                           "timeScale()), its one writer"});
        if (kLayers[layer] == "combat" && std::regex_search(code, kDynamicCast))
            out.push_back({name, lineNo,
                           "casts on the hit path: a hit reaches what it hits through a virtual call with "
                           "typed parameters (ContactInterface, Character::Contact)"});
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        const std::string target = m[2];
        if (m[1] == "<") {
            if (layer != 0 && std::regex_search(target, kThirdParty))
                out.push_back({name, lineNo,
                               "includes the third-party header <" + target +
                                   ">: only engine/ talks to the libraries it wraps"});
            continue;
        }
        const auto slash = target.find('/');
        if (slash == std::string::npos) continue;  // a file beside it
        const auto targetLayer = LayerOf(std::string_view(target).substr(0, slash));
        if (!targetLayer || *targetLayer <= layer) continue;
        out.push_back({name, lineNo,
                       "includes \"" + target + "\": " + std::string(kLayers[layer]) + "/ sits below " +
                           std::string(kLayers[*targetLayer]) +
                           "/ and may not include it (move the shared part down, or hand it over "
                           "through an interface of the lower folder)"});
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::cerr << "usage: layercheck [--root DIR]\n";
            return 2;
        }
    }
    std::vector<Violation> found;
    int files = 0;
    for (size_t layer = 0; layer < kLayers.size(); ++layer) {
        const fs::path folder = root / kLayers[layer];
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            CheckFile(root, entry.path(), layer, found);
        }
    }
    std::sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    for (const auto& v : found) std::cout << v.file << ":" << v.line << ": " << v.what << "\n";
    if (files == 0) {
        std::cout << "layercheck: no layer folders under " << root.generic_string() << "\n";
        return 2;
    }
    std::cout << "layercheck: " << files << " files, " << found.size()
              << " against the layer order and the house rules\n";
    return found.empty() ? 0 : 1;
}
