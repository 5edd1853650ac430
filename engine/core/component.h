#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class RenderList;

/// Behaviour attached to a game object. Lifecycle, in order: Awake (created, once the object is
/// active), OnEnable, Start (before its first frame), Update / FixedUpdate / LateUpdate, OnDisable,
/// OnDestroy. Routines started on a component stop when it is disabled or destroyed.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    /// Whether Start has run.
    bool hasStarted() const { return started_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component; it runs at once until its first wait.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// Adds this component's pictures to the frame; only called when something is drawn.
    virtual void Draw(RenderList& /*list*/) {}

    /// A copy for instantiating templates; components that can be copied say so with
    /// SLOWSHOT_CLONEABLE.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

private:
    friend class GameObject;
    friend class Engine;
    void NotifyActive(bool active);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool destroyRequested_ = false;
    size_t registryIndex_ = 0;
};

#define SLOWSHOT_CLONEABLE(Type) \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); }

}  // namespace engine
