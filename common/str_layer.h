#pragma once

#include <array>
#include <cstdint>

namespace slowshot {

/// Collision layer names.
struct StrLayer {
    static constexpr const char* Default = "Default";
    static constexpr const char* TransparentFX = "TransparentFX";
    static constexpr const char* IgnoreRaycast = "Ignore Raycast";
    static constexpr const char* Water = "Water";
    static constexpr const char* UI = "UI";
    static constexpr const char* Iris = "Iris";
    static constexpr const char* Player = "Player";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Bullet_Player = "Bullet_Player";
    static constexpr const char* Bullet_Enemy = "Bullet_Enemy";
    static constexpr const char* Node_Map = "Node_Map";
    static constexpr const char* Ragdoll = "Ragdoll";
};

/// The one table from layer names to layer indexes; a layer's physics category bit is 1 << index.
struct LayerEntry {
    const char* name;
    int index;
};

inline constexpr std::array<LayerEntry, 12> kLayerTable{{
    {StrLayer::Default, 0},
    {StrLayer::TransparentFX, 1},
    {StrLayer::IgnoreRaycast, 2},
    {StrLayer::Water, 3},
    {StrLayer::UI, 4},
    {StrLayer::Iris, 5},
    {StrLayer::Player, 6},
    {StrLayer::Enemy, 7},
    {StrLayer::Bullet_Player, 8},
    {StrLayer::Bullet_Enemy, 9},
    {StrLayer::Node_Map, 10},
    {StrLayer::Ragdoll, 11},
}};

/// Names the engine's layers from the table.
void RegisterGameLayers();

}  // namespace slowshot
