#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// How one bone becomes a physics body. Box shapes run along the bone (its length, at least the
/// thickness) with the given thickness; circles sit on the bone's middle. Angles in degrees,
/// measured from the pose the ragdoll starts in.
struct RagdollBoneDef {
    enum class Shape : uint8_t { Box, Circle };
    Shape shape = Shape::Box;
    float thickness = 0.15f;
    float radius = 0.2f;
    float mass = 1.0f;  ///< kilograms
    bool limit = true;  ///< whether the hinge to the parent body is limited
    float lowerAngle = -30.0f;
    float upperAngle = 30.0f;
    bool body = true;  ///< false: the bone and its children stay out of the ragdoll
};

/// A skeleton's ragdoll: per-bone settings over shared defaults, and the bodies' common settings.
struct SkeletonRagdollDef {
    RagdollBoneDef defaults;
    std::map<std::string, RagdollBoneDef, std::less<>> bones;  ///< overrides, by bone name
    std::string layer;  ///< collision layer name of the bodies; empty: layer 0
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.5f;
    /// Hinges each start bone to its (still animated) parent instead of letting it fly free.
    bool pinStartBones = false;

    const RagdollBoneDef& For(std::string_view bone) const {
        auto it = bones.find(bone);
        return it == bones.end() ? defaults : it->second;
    }
};

}  // namespace engine
