#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Named collision layers. Each layer is one physics category bit (Box2D has 16).
class Layers {
public:
    static constexpr int kCount = 16;

    /// Names a layer; an index outside 0..15 is refused with a log line.
    static bool Define(int index, std::string_view name);
    /// The layer's index, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int index);
    /// The category bit of a layer (0 for an index out of range).
    static uint16_t CategoryBits(int index) {
        return index >= 0 && index < kCount ? static_cast<uint16_t>(1u << index) : 0;
    }
    /// The mask of the named layers; unknown names add nothing.
    static uint16_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
