#pragma once

#include <vector>

#include "engine/anim/attachment.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class RenderList;
}

namespace slowshot {

/// Draws one skeleton attachment on its own object: an enemy's bow, which rides its hand bone
/// on a bone follower and falls off as an object of its own when the enemy dies. The attachment
/// is in the object's local units (the bone's frame).
class EnemyAttachmentLook : public engine::Component {
public:
    engine::Attachment attachment;
    int order = 0;

    void Draw(engine::RenderList& list) override;
    SLOWSHOT_CLONEABLE(EnemyAttachmentLook)

private:
    std::vector<engine::Vec2> points_;  // reused every frame
};

/// A rope or thread hanging from above: a line from the object's origin up `length` local units.
/// Scaling the object vertically lengthens it, as a rope enemy's ropeScale does.
class EnemyRopeLook : public engine::Component {
public:
    float length = 3.24f;
    float width = 0.05f;
    engine::Color color{184, 149, 90, 255};
    int order = 0;

    void Draw(engine::RenderList& list) override;
    SLOWSHOT_CLONEABLE(EnemyRopeLook)
};

}  // namespace slowshot
