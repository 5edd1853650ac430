#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/json_reader.h"
#include "level/map_def.h"

namespace slowshot {

/// One thing wrong with a map file: which file, which object ("segments[1] 'Path_2'", "header"),
/// which field ("points"), and what.
struct MapProblem {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string file;
    std::string object;
    std::string field;
    std::string message;

    /// "<file>: <object>: <field>: <message>".
    std::string ToString() const;
};

/// How map files word their problems, for the engine's JSON reader: the map loader reads with it,
/// and so do the placed-object types their entries' own fields (problems name the entry and the
/// field apart: "<file>: objects[2] 'e1': flip: must be true or false").
inline constexpr engine::JsonReaderWording kMapFileWording{
    .style = engine::JsonReaderWording::Style::EntryAndField,
    .fileSeparator = ": ",
    .notJson = "not valid JSON",
    .rootNotObject = "must hold one JSON object",
    .missing = "is required",
    .notBool = "must be true or false",
    .notInt = "must be a whole number",
    .notNumber = "must be a finite number",
    .notString = "must be text",
    .notArray = "must be a list",
    .notObject = "must be an object",
    .intOutOfRange = "is out of range",
    .floatOutOfRange = "must be a finite number",
    .unknownField = "unknown field, ignored",
    .shownFaults = 0,
};

/// Appends every problem `r` recorded (read in kMapFileWording) to `out`, naming `r`'s file.
void TakeMapProblems(const engine::JsonReader& r, std::vector<MapProblem>& out);

/// How problems name an entry of a list section: "segments[1] 'Path_2'", or "segments[1]" when
/// it has no name.
std::string MapObjectLabel(std::string_view section, size_t index, std::string_view name);

/// Moves what an object type found about one entry into `out`, naming `file` and `label` where
/// the type left them out.
void AdoptObjectProblems(std::vector<MapProblem>& own, std::string_view file, const std::string& label,
                         std::vector<MapProblem>& out);

/// Reads assets/<assetPath>.json ("Maps/Normal/Chapter1/Map_1", no extension) into a MapDef and
/// validates it. The error names the file, the object and the field; warnings (unknown object
/// types, unknown fields) go to the log and the map still loads.
engine::LoadResult<MapDef> LoadMapDef(std::string_view assetPath);

/// Parses map text; `file` names it in messages. Every problem found is appended to `problems`
/// (errors and warnings); the result holds a value only when there is no error.
engine::LoadResult<MapDef> ParseMapDef(std::string_view text, std::string_view file,
                                       std::vector<MapProblem>* problems = nullptr);

/// Every problem of a parsed definition: segments without a curve or of length 0, checkpoint ids
/// that are not 1, 2, ... in order or more checkpoints than the HUD's bar shows, a checkpoint
/// segment out of range, duplicate or missing object ids, references to unknown objects (also in
/// the arguments of registered actions that name objects), malformed actions, unknown object
/// types (warning), what the registered object types say about their own fields, and the route
/// checks of CheckMapRoute (level/map_checks.h). Empty for a sound map.
std::vector<MapProblem> ValidateMapDef(const MapDef& def);

/// Warnings for trigger actions whose verb no one has registered with MapActions (yet). Verbs are
/// resolved when a trigger fires, so the loader does not ask; a checking tool that has registered
/// every part's actions does.
std::vector<MapProblem> CheckActionVerbs(const MapDef& def);

/// Whether `action` reads "verb" or "verb:argument" with a verb of letters, digits, '.' and '_'.
bool IsWellFormedAction(std::string_view action);

}  // namespace slowshot
