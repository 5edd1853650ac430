#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/map_referent.h"

namespace slowshot {

/// A group of consecutive levels, shown together on the main menu's strip.
struct Chapter {
    std::string name;
    /// Name of the picture the main menu shows for the chapter.
    std::string icon;
    /// In level order.
    std::vector<MapReferent> maps;
    /// 0-based chapter number; its folder of map templates is "Chapter{id + 1}".
    int32_t id = 0;

    /// The first referent with `mapID`, or null.
    const MapReferent* Find(int32_t mapID) const {
        for (const MapReferent& m : maps)
            if (m.id == mapID) return &m;
        return nullptr;
    }

    bool operator==(const Chapter&) const = default;
};

}  // namespace slowshot
