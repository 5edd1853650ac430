#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The outcome of a load: the value, or a message naming the file and what is wrong with it.
template <class T>
struct LoadResult {
    std::optional<T> value;
    std::string error;

    bool ok() const { return value.has_value(); }
    static LoadResult Ok(T v) { return {std::move(v), {}}; }
    static LoadResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }
};

/// Data paths are relative to the `assets/` folder and written without extension
/// ("ConfigData/GameConfig"); a path that would leave the folder is refused.
class Assets {
public:
    /// Sets the assets folder. Defaults to SLOWSHOT_ASSETS, then ./assets, then the source tree's.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// The file for `relative` + `extension` (".json"), or an error when the path is absolute,
    /// empty, or climbs out of the assets folder.
    static LoadResult<std::filesystem::path> Resolve(std::string_view relative, std::string_view extension);

    /// Reads a whole text file under assets/; the error names the path.
    static LoadResult<std::string> ReadText(std::string_view relative, std::string_view extension);
    static bool Exists(std::string_view relative, std::string_view extension);
};

}  // namespace engine
