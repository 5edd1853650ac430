#pragma once

namespace engine {

class Scene;
class RenderList;

/// A part of the engine stepped at its place in the frame (physics, tweens, camera rig...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// True for a system the engine holds one of, found by type (the physics world, the tweens).
    virtual bool singleInstance() const { return false; }
    /// Frame step 2, once per fixed step: step the world, then dispatch buffered contacts.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    /// Frame step 5.
    virtual void Tick() {}
    /// Frame step 6, after the components' LateUpdate.
    virtual void LateTick() {}
    /// Frame step 7, after the components have drawn.
    virtual void Draw(RenderList& /*list*/) {}
    /// Before a scene's objects are destroyed by a load.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
