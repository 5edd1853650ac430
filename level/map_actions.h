#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace slowshot {

class Map;
struct MapDef;

/// What the argument of an action names, so that a map can be checked before it is played.
enum class MapActionArgument {
    Text,      ///< free text, may be empty ("log:TEXT")
    None,      ///< the verb takes no argument ("map.showCheckPoint")
    ObjectId,  ///< a placed object's id, or "boss" for the map's boss ("enemy.move:e3")
};

/// Named actions that map triggers call: "verb" or "verb:argument". The game resolves a verb when
/// a trigger fires, so a verb may be registered after the map was built. Verbs of this folder:
/// "map.showCheckPoint" (raise the saved checkpoint's flag) and "log:TEXT" (a developer log line).
/// Other parts add theirs ("camera.cinema:NAME", "enemy.move:ID").
class MapActions {
public:
    /// Called with the map the trigger belongs to and the text after the first ':' (or empty).
    using Handler = std::function<void(Map& map, std::string_view argument)>;

    /// What is wrong with an action's argument in the map `def` ("" when nothing): a check a verb
    /// may add beyond its argument's kind, run when a map is validated.
    using ArgumentCheck = std::function<std::string(const MapDef& def, std::string_view argument)>;

    /// Adds or replaces the handler of `verb`; `argument` says what its argument names.
    static void Register(std::string verb, Handler handler,
                         MapActionArgument argument = MapActionArgument::Text);
    /// Adds `check` to the registered `verb` (nothing when it is not registered).
    static void SetArgumentCheck(std::string_view verb, ArgumentCheck check);
    /// The registered check's answer for `argument` in `def`; "" without a check.
    static std::string CheckArgument(const MapDef& def, std::string_view verb, std::string_view argument);
    static void Unregister(std::string_view verb);
    static bool Has(std::string_view verb);
    /// What the argument of a registered verb names; Text for an unknown verb.
    static MapActionArgument ArgumentKind(std::string_view verb);
    /// Runs `action` for `map`; an unknown verb logs a warning naming the map file and `source`
    /// (the trigger's name) and does nothing else.
    static void Invoke(Map& map, std::string_view action, std::string_view source);

    /// The verb of an action: the text before the first ':'.
    static std::string_view VerbOf(std::string_view action);
    static std::string_view ArgumentOf(std::string_view action);
};

}  // namespace slowshot
