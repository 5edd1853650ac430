/*
 * Keeps one process-wide table of layer names and searches it to turn names into indices and
 * collision masks.
 */
#include "engine/core/layers.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names;
    return names;
}
}  // namespace

bool Layers::Define(int index, std::string_view name) {
    if (index < 0 || index >= kCount) {
        Log::Error("layer '" + std::string(name) + "' has index " + std::to_string(index) + ", outside 0.." +
                   std::to_string(kCount - 1));
        return false;
    }
    Names()[index] = std::string(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (!Names()[i].empty() && Names()[i] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int index) {
    // The view points into the table, so redefining that layer can invalidate it.
    return index >= 0 && index < kCount ? std::string_view(Names()[index]) : std::string_view{};
}

uint16_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint16_t mask = 0;
    // Layers 1 and 3 give 2 | 8 = 10; an unknown name's -1 contributes 0.
    for (auto n : names) mask |= CategoryBits(NameToLayer(n));
    return mask;
}

}  // namespace engine
