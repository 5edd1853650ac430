/*
 * Copies the rows of kLayerTable into the engine's layer registry.
 */
#include "common/str_layer.h"

#include "engine/core/layers.h"

namespace slowshot {

void RegisterGameLayers() {
    for (const auto& e : kLayerTable) engine::Layers::Define(e.index, e.name);
}

}  // namespace slowshot
