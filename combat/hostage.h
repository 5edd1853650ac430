#pragma once

#include <optional>
#include <string>

#include "combat/character.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace slowshot {

class CharacterTrigger;
class Player;

/// A hostage who must not be hit: it stands with its hands up, calls for help once the player
/// starts aiming with it on screen, and any attack that reaches it loses the level.
///
/// Idle -> calling for help (first slow motion on screen) -> dead (the level is lost), or alive
/// at the end. A revive at or before it stands it up again where it started. Its hit zone is
/// tagged "Enemy" so arrows bleed on it like on any body.
class Hostage : public Character {
public:
    enum class EState : int { Idle = 0, Help = 1 };

    // --- scene data
    /// Mirrored horizontally.
    bool flip = false;
    /// The head reference: a hit at or above its height is a head hit.
    engine::Handle<engine::GameObject> tfHead;
    engine::Handle<CharacterTrigger> characterTrigger;

    /// How far the drawn hostage reaches below and above its origin (feet to hair), world units:
    /// where a map's head height may lie.
    static constexpr float kBottom = -0.5f;
    static constexpr float kTop = 1.45f;
    /// Seconds of the glide back to its start on a revive.
    static constexpr float kRebornSeconds = 1.0f;

    /// A hostage named `name` on skeleton "Skeletons/hostage" at `localPosition` (its origin, half
    /// a unit above its feet) under `parent`, with its hit zone and head reference (at
    /// `headHeight` above the origin, or the head bone's height when not given). Not yet started.
    static Hostage& Create(const std::string& name, engine::Transform* parent, engine::Vec2 localPosition,
                           bool flip = false, std::optional<float> headHeight = std::nullopt);

    bool isHelp() const { return isHelp_; }
    /// The head reference's world height.
    float HeadHeight() const;

    /// Init, and the start is where a revive brings it back to.
    void Start() override;
    /// Character::Init, quiet, Idle looping, facing by `flip`, in the update list.
    void Init() override;
    /// Calls for help once the player aims while it is on screen.
    void OnUpdate() override;
    /// Dead: its animation fades out and it leaves the update list.
    void SetDie() override;
    /// An attack while it lives and is on screen loses the level (a won level is past harm), for
    /// a cause told by the attack's source (the player's shot, a trap, a blast):
    /// blood where it was hit and a ragdoll thrown along the hit, from the head for a hit at or
    /// above the head reference.
    void Contact(const AttackParams& attack) override;
    /// A warning on every zone: a shot here loses the level.
    AimMark AimMarkOf(const CharacterTrigger&) const override { return AimMark::Hostage; }
    /// The ragdoll comes back together while it glides to its start; then Init.
    void Reborn(engine::Vec3 rebornPos) override;

private:
    bool isHelp_ = false;
    engine::Tween move_;
};

}  // namespace slowshot
