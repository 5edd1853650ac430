#pragma once

#include <cstdint>
#include <string>

namespace slowshot {

/// One level of a catalogue: where its map template is found.
struct MapReferent {
    /// "Map {id}".
    std::string name;
    /// The level number, counted from 1 across every chapter of the mode.
    int32_t id = 0;
    bool isBossMap = false;
    /// Asset path of the map template, without extension ("Maps/Normal/Chapter1/Map_1").
    std::string path;

    bool operator==(const MapReferent&) const = default;
};

}  // namespace slowshot
