/*
 * Maps extension-less data paths to files under one assets folder and reads them. ReadText and
 * Exists both go through Resolve, so its refusal of empty, absolute or climbing paths holds for
 * them too. Failures come back as LoadResult messages, or as plain false from Exists.
 */
#include "engine/core/assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path DefaultRoot() {
    // A non-empty environment value wins without a check that the folder exists.
    if (const char* env = std::getenv("SLOWSHOT_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (fs::is_directory("assets", ec)) return fs::absolute("assets", ec);
#ifdef SLOWSHOT_SOURCE_ASSETS
    return SLOWSHOT_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

fs::path& RootPath() {
    // Worked out on first use, so a relative default depends on the working directory at that
    // moment.
    static fs::path root = DefaultRoot();
    return root;
}

}  // namespace

void Assets::SetRoot(fs::path root) { RootPath() = std::move(root); }
const fs::path& Assets::Root() { return RootPath(); }

LoadResult<fs::path> Assets::Resolve(std::string_view relative, std::string_view extension) {
    const std::string shown = std::string(relative) + std::string(extension);
    if (relative.empty()) return LoadResult<fs::path>::Fail("asset path is empty");
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return LoadResult<fs::path>::Fail("asset path '" + shown + "' is absolute; it must be under assets/");
    // Walk the parts: a path may never climb above the assets folder, even for a moment.
    int depth = 0;
    // For "a/../b" the depth goes 1, 0, 1 and passes; "a/../../b" reaches -1 and is refused.
    for (const auto& part : rel) {
        if (part == "..") {
            if (--depth < 0)
                return LoadResult<fs::path>::Fail("asset path '" + shown + "' leaves the assets folder");
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
    // The extension is appended as text, not swapped in, so a dot in the name survives: "Level.1"
    // with ".json" gives "Level.1.json".
    fs::path full = Root() / (rel.string() + std::string(extension));
    return LoadResult<fs::path>::Ok(full.lexically_normal());
}

LoadResult<std::string> Assets::ReadText(std::string_view relative, std::string_view extension) {
    auto path = Resolve(relative, extension);
    if (!path.ok()) return LoadResult<std::string>::Fail(path.error);
    std::ifstream in(*path.value, std::ios::binary);
    if (!in) return LoadResult<std::string>::Fail(path.value->string() + ": cannot open file");
    std::ostringstream text;
    text << in.rdbuf();
    return LoadResult<std::string>::Ok(text.str());
}

bool Assets::Exists(std::string_view relative, std::string_view extension) {
    auto path = Resolve(relative, extension);
    std::error_code ec;
    return path.ok() && fs::is_regular_file(*path.value, ec);
}

}  // namespace engine
