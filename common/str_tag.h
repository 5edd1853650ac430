/*
 * Plain string constants for scene tags, with no code behind them.
 */
#pragma once

namespace slowshot {

/// Scene tags.
struct StrTag {
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* GameController = "GameController";
    // Lower case, unlike the layer name StrLayer::Iris, so the two are not interchangeable in an
    // exact comparison.
    static constexpr const char* Iris = "iris";
    static constexpr const char* Ground = "Ground";
    // The string differs from the constant's name.
    static constexpr const char* TemporaryFx = "FxTemporaire";
    static constexpr const char* Trap = "Trap";
};

}  // namespace slowshot
