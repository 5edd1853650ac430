#include "level/map_actions.h"

#include <map>
#include <string>

#include "engine/core/log.h"
#include "level/map.h"

namespace slowshot {
namespace {

using Registry = std::map<std::string, MapActions::Handler, std::less<>>;

Registry& Handlers() {
    static Registry registry = [] {
        Registry r;
        r["map.showCheckPoint"] = [](Map& map, std::string_view) { map.ShowCheckPoint(); };
        r["log"] = [](Map& map, std::string_view text) {
            engine::Log::Info(map.file + ": " + std::string(text));
        };
        return r;
    }();
    return registry;
}

}  // namespace

void MapActions::Register(std::string verb, Handler handler) {
    Handlers()[std::move(verb)] = std::move(handler);
}

void MapActions::Unregister(std::string_view verb) {
    Registry& r = Handlers();
    if (auto it = r.find(verb); it != r.end()) r.erase(it);
}

bool MapActions::Has(std::string_view verb) { return Handlers().find(verb) != Handlers().end(); }

void MapActions::Invoke(Map& map, std::string_view action, std::string_view source) {
    Registry& r = Handlers();
    auto it = r.find(VerbOf(action));
    if (it == r.end() || !it->second) {
        engine::Log::Warning(map.file + ": " + std::string(source) + ": actions: no action \"" +
                             std::string(VerbOf(action)) + "\" is known; \"" + std::string(action) +
                             "\" does nothing");
        return;
    }
    // A copy: the handler may register or remove actions.
    Handler handler = it->second;
    handler(map, ArgumentOf(action));
}

std::string_view MapActions::VerbOf(std::string_view action) { return action.substr(0, action.find(':')); }

std::string_view MapActions::ArgumentOf(std::string_view action) {
    const size_t colon = action.find(':');
    return colon == std::string_view::npos ? std::string_view{} : action.substr(colon + 1);
}

}  // namespace slowshot
