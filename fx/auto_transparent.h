#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/fx/sprite_renderer.h"
#include "engine/physics/contact_listener_2d.h"

namespace slowshot {

/// A foreground picture the player can walk behind: half transparent while anything tagged
/// "Player" overlaps its trigger, opaque again once the last such contact ends (colour kept).
class AutoTransparent : public engine::Component, public engine::IContactListener2D {
public:
    /// The picture; the SpriteRenderer on this object when left empty.
    engine::Handle<engine::SpriteRenderer> renderer;

    static constexpr float kBehindAlpha = 0.5f;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    /// Player contacts under way.
    int overlaps() const { return overlaps_; }

private:
    void SetAlpha(float alpha);

    int overlaps_ = 0;
};

}  // namespace slowshot
