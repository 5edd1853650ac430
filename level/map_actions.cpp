/*
 * Keeps one shared table from verb to handler, argument kind and optional check, and runs action
 * texts against it. Register and SetArgumentCheck fill an entry, ArgumentKind and CheckArgument
 * read it without running the action, and Invoke splits the text, finds the verb and calls its
 * handler.
 */
#include "level/map_actions.h"

#include <map>
#include <string>

#include "engine/core/log.h"
#include "level/map.h"

namespace slowshot {
namespace {

struct Entry {
    MapActions::Handler handler;
    MapActionArgument argument = MapActionArgument::Text;
    MapActions::ArgumentCheck check;
};

using Registry = std::map<std::string, Entry, std::less<>>;

// Built on the first call, so the two built-in verbs are present before any caller can add or look
// up others, even if that caller runs during static initialisation.
Registry& Handlers() {
    static Registry registry = [] {
        Registry r;
        r["map.showCheckPoint"] = {
            [](Map& map, std::string_view) { map.ShowCheckPoint(); }, MapActionArgument::None, {}};
        r["log"] = {
            [](Map& map, std::string_view text) { engine::Log::Info(map.file + ": " + std::string(text)); },
            MapActionArgument::Text,
            {}};
        return r;
    }();
    return registry;
}

}  // namespace

// Replaces the whole entry, including any check it had, so SetArgumentCheck has to be called after
// Register.
void MapActions::Register(std::string verb, Handler handler, MapActionArgument argument) {
    Handlers()[std::move(verb)] = Entry{std::move(handler), argument, {}};
}

void MapActions::SetArgumentCheck(std::string_view verb, ArgumentCheck check) {
    Registry& r = Handlers();
    if (auto it = r.find(verb); it != r.end()) it->second.check = std::move(check);
}

std::string MapActions::CheckArgument(const MapDef& def, std::string_view verb, std::string_view argument) {
    const Registry& r = Handlers();
    const auto it = r.find(verb);
    if (it == r.end() || !it->second.check) return "";
    return it->second.check(def, argument);
}

void MapActions::Unregister(std::string_view verb) {
    Registry& r = Handlers();
    if (auto it = r.find(verb); it != r.end()) r.erase(it);
}

bool MapActions::Has(std::string_view verb) { return Handlers().find(verb) != Handlers().end(); }

MapActionArgument MapActions::ArgumentKind(std::string_view verb) {
    const Registry& r = Handlers();
    auto it = r.find(verb);
    return it == r.end() ? MapActionArgument::Text : it->second.argument;
}

void MapActions::Invoke(Map& map, std::string_view action, std::string_view source) {
    Registry& r = Handlers();
    auto it = r.find(VerbOf(action));
    if (it == r.end() || !it->second.handler) {
        engine::Log::Warning(map.file + ": " + std::string(source) + ": actions: no action \"" +
                             std::string(VerbOf(action)) + "\" is known; \"" + std::string(action) +
                             "\" does nothing");
        return;
    }
    // A copy: the handler may register or remove actions.
    Handler handler = it->second.handler;
    handler(map, ArgumentOf(action));
}

// Without a colon, find returns npos and substr yields the whole text, so "map.showCheckPoint" is
// its own verb.
std::string_view MapActions::VerbOf(std::string_view action) { return action.substr(0, action.find(':')); }

// Only the first colon splits: "log:a:b" has the verb "log" and the argument "a:b".
std::string_view MapActions::ArgumentOf(std::string_view action) {
    const size_t colon = action.find(':');
    return colon == std::string_view::npos ? std::string_view{} : action.substr(colon + 1);
}

}  // namespace slowshot
