#pragma once

#include <string>

#include "combat/attack_params.h"
#include "combat/character.h"
#include "engine/core/math.h"
#include "level/map_object_types.h"

namespace engine {
class RenderList;
class Transform;
}  // namespace engine

namespace slowshot {

/// A target board on a post for the player to practise on: arrows that pass through it are
/// counted, make it flash and wobble, and never use it up. The aim line highlights it while it
/// is on the board. It has no skeleton; it draws itself.
///
/// Its hit zone is a child on the "Enemy" layer so arrows and the aim line find it, but it is
/// left untagged: arrows treat only "Enemy"-tagged zones as flesh (blood, stuck arrows).
class PracticeTarget : public Character {
public:
    // --- scene data
    /// Board diameter, world units.
    float size = 1.0f;
    /// Post length below the board's centre, world units: 1.7 stands a board at the bow's height
    /// (1.2 above the path) on ground half a unit below the path.
    float postLength = 1.7f;
    int order = 20;

    static constexpr float kFlashSeconds = 0.2f;
    static constexpr float kWobbleSeconds = 0.6f;
    static constexpr float kWobbleDegrees = 12.0f;
    /// The largest "size" a map may give a board.
    static constexpr float kMaxMapSize = 5.0f;

    /// A board named `name` at `localPosition` under `parent`, with its hit zone, ready.
    static PracticeTarget& Create(const std::string& name, engine::Transform* parent,
                                  engine::Vec2 localPosition, float size = 1.0f);

    /// Alive and ready to count; there is no skeleton to start.
    void Init() override;
    /// Arrows (AttackParams) count as hits; other contacts (path orders) are ignored.
    void Contact(const AttackParams& attack) override;
    void RaycastIn() override { highlighted_ = true; }
    void RaycastOut() override { highlighted_ = false; }
    /// A board never dies, so a revive leaves its count as it is.
    void SetDie() override {}

    int hitCount() const { return hitCount_; }
    bool highlighted() const { return highlighted_; }
    bool flashing() const { return flashLeft_ > 0.0f; }
    /// The board's current tilt from the wobble, degrees counter-clockwise.
    float wobbleAngle() const;

    /// Flash and wobble run on unscaled time: the feedback must read the same in slow motion.
    void Update() override;
    void Draw(engine::RenderList& list) override;

private:
    int hitCount_ = 0;
    bool highlighted_ = false;
    float flashLeft_ = 0.0f;
    float wobbleLeft_ = 0.0f;
};

/// The map object type "practiceTarget": a board at "position" (its centre), with an optional
/// "size" (board diameter, above 0 and at most kMaxMapSize; 1 when left out).
MapObjectType PracticeTargetMapType();

}  // namespace slowshot
