/*
 * Turns the JSON catalogue of chapters and levels into a MapData and back, and answers lookups
 * over it. Load reads the text and hands it to Parse, which reads the fields, renumbers the levels
 * if the stored switch asks for it, and then checks ids and paths, so the checks see the numbers
 * the game will use. Faults gather in one ConfigReader, and Parse gives up at the end of a stage
 * that has any. The lookups return pointers into the vectors, which adding or removing entries can
 * leave dangling.
 */
#include "level/map_data.h"

#include <set>

#include "engine/core/log.h"
#include "meta/config_reader.h"

namespace slowshot {
namespace {

using Json = engine::JsonValue;

/// An asset path that stays inside assets/ (checked the way loading will resolve it).
void CheckAssetPath(ConfigReader& r, std::string_view path, const std::string& value) {
    if (!engine::Assets::Resolve(value, ".json").ok())
        r.Fail(path, "'" + value + "' is not a path inside the assets folder");
}

// Goes on to the next field whatever became of the last, so one pass can report several. Ranges
// are not judged here, because renumbering may still replace id, name and path.
void ReadReferent(ConfigReader& r, const Json& entry, const std::string& path, MapReferent& m) {
    r.ReadString(entry, path, "name", m.name);
    r.ReadInt(entry, path, "id", m.id);
    r.ReadBool(entry, path, "isBossMap", m.isBossMap);
    r.ReadString(entry, path, "path", m.path);
}

void ReadChapter(ConfigReader& r, const Json& entry, const std::string& path, Chapter& c) {
    r.ReadString(entry, path, "name", c.name);
    r.ReadString(entry, path, "icon", c.icon);
    r.ReadInt(entry, path, "id", c.id);
    const Json* maps = r.ReadArray(entry, path, "maps");
    if (!maps) return;
    for (std::size_t i = 0; i < maps->size(); ++i) {
        const std::string mapPath = ConfigReader::At(ConfigReader::Join(path, "maps"), i);
        const Json* m = r.AsObject((*maps)[i], mapPath);
        // Skips the bad entry but keeps reading. Messages for later entries still match the file,
        // because their path is built from `i` and not from the number of maps kept.
        if (!m) continue;
        MapReferent referent;
        ReadReferent(r, *m, mapPath, referent);
        c.maps.push_back(std::move(referent));
    }
}

/// The checks that need the whole catalogue: ranges, unique level ids, safe paths.
void CheckCatalogue(ConfigReader& r, const MapData& data) {
    CheckAssetPath(r, "rootPath", data.rootPath);
    // Shared by all chapters, since GetChapter looks a level up by id alone and would stop at the
    // first chapter holding a repeated one.
    std::set<int32_t> seen;
    for (std::size_t ci = 0; ci < data.chapters.size(); ++ci) {
        const Chapter& c = data.chapters[ci];
        const std::string path = ConfigReader::At("chapters", ci);
        if (c.id < 0) r.Fail(ConfigReader::Join(path, "id"), "must be 0 or more");
        for (std::size_t mi = 0; mi < c.maps.size(); ++mi) {
            const MapReferent& m = c.maps[mi];
            const std::string mapPath = ConfigReader::At(ConfigReader::Join(path, "maps"), mi);
            // Ids below 1 do not enter the set, so two entries with id 0 are both reported as out
            // of range and not as repeats.
            if (m.id < 1)
                r.Fail(ConfigReader::Join(mapPath, "id"), "must be 1 or more");
            else if (!seen.insert(m.id).second)
                r.Fail(ConfigReader::Join(mapPath, "id"),
                       "lists level " + std::to_string(m.id) + " a second time");
            CheckAssetPath(r, ConfigReader::Join(mapPath, "path"), m.path);
        }
    }
}

}  // namespace

int32_t MapData::levelCount() const {
    int32_t count = 0;
    for (const Chapter& c : chapters) count += static_cast<int32_t>(c.maps.size());
    return count;
}

const Chapter* MapData::GetChapter(int32_t mapID) const {
    for (const Chapter& c : chapters)
        if (c.Find(mapID)) return &c;
    return nullptr;
}

int MapData::IndexOf(const Chapter* chapter) const {
    // Compares addresses, not contents: a copy of a chapter gives -1, and so does null.
    for (std::size_t i = 0; i < chapters.size(); ++i)
        if (&chapters[i] == chapter) return static_cast<int>(i);
    return -1;
}

// Empty chapters are passed over, which also keeps front() from being called on an empty vector.
const MapReferent* MapData::FirstMap() const {
    for (const Chapter& c : chapters)
        if (!c.maps.empty()) return &c.maps.front();
    return nullptr;
}

void MapData::RenumberMaps() {
    // The counter runs on across chapters. With root "Maps/Normal" and chapters 0 and 1 holding
    // two maps and one, the last becomes id 3, "Map 3", "Maps/Normal/Chapter2/Map_3". Old names
    // are lost; isBossMap is kept.
    int32_t counter = 1;
    for (Chapter& c : chapters) {
        for (MapReferent& m : c.maps) {
            m.id = counter;
            m.name = "Map " + std::to_string(counter);
            m.path = rootPath + "/Chapter" + std::to_string(c.id + 1) + "/Map_" + std::to_string(counter);
            ++counter;
        }
    }
}

bool MapData::OnValidate() {
    if (!reloadPath) return false;
    RenumberMaps();
    // Cleared so that a second call does nothing and ToJson writes the switch as off.
    reloadPath = false;
    return true;
}

// The keys must stay the same as those read by Parse, ReadChapter and ReadReferent, or a written
// catalogue would not load again.
Json MapData::ToJson() const {
    Json list = Json::MakeArray();
    for (const Chapter& c : chapters) {
        Json maps = Json::MakeArray();
        for (const MapReferent& m : c.maps)
            maps.PushBack(Json::MakeObject(
                {{"name", m.name}, {"id", m.id}, {"isBossMap", m.isBossMap}, {"path", m.path}}));
        Json chapter = Json::MakeObject({{"name", c.name}, {"icon", c.icon}, {"id", c.id}});
        chapter.Set("maps", std::move(maps));
        list.PushBack(std::move(chapter));
    }
    Json out = Json::MakeObject({{"rootPath", rootPath}, {"reloadPath", reloadPath}});
    out.Set("chapters", std::move(list));
    return out;
}

engine::LoadResult<MapData> MapData::Parse(std::string_view text, std::string_view file) {
    using Result = engine::LoadResult<MapData>;
    ConfigReader r{std::string(file)};
    auto root = r.ParseObject(text);
    if (!root) return Result::Fail(r.Message());

    MapData data;
    r.ReadString(*root, "", "rootPath", data.rootPath);
    r.BoolOr(*root, "", "reloadPath", data.reloadPath);
    if (const Json* list = r.ReadArray(*root, "", "chapters")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = ConfigReader::At("chapters", i);
            const Json* entry = r.AsObject((*list)[i], path);
            if (!entry) continue;
            Chapter c;
            ReadChapter(r, *entry, path, c);
            data.chapters.push_back(std::move(c));
        }
    }
    // Stops before renumbering, because entries skipped as faulty would shift the numbers of those
    // after them.
    if (r.failed()) return Result::Fail(r.Message());

    if (data.OnValidate())
        engine::Log::Warning(std::string(file) +
                             ": reloadPath is set, so the levels were renumbered as it loaded; the file "
                             "itself still holds the old numbers");
    // Has to follow OnValidate: a file with repeated ids and the switch set passes, as its levels
    // have fresh numbers by now.
    CheckCatalogue(r, data);
    if (r.failed()) return Result::Fail(r.Message());
    return Result::Ok(std::move(data));
}

engine::LoadResult<MapData> MapData::Load(std::string_view assetPath) {
    auto text = engine::Assets::ReadText(assetPath, ".json");
    if (!text.ok()) return engine::LoadResult<MapData>::Fail(text.error);
    return Parse(*text.value, std::string(assetPath) + ".json");
}

}  // namespace slowshot
