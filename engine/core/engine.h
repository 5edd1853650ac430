#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/render/render_list.h"

namespace engine {

/// The frame loop, scenes and objects. One engine lives at a time; window and headless runs use
/// the same Frame().
///
/// One frame: (1) platform events into the input snapshot, focus notices; (2) pending Starts, then
/// fixed steps while the scaled accumulator holds a fixed step: FixedUpdate, then the systems'
/// FixedStep; (3) Update; (4) routines waiting for a frame, a duration or a condition; (5) systems'
/// Tick (tweens); (6) LateUpdate, systems' LateTick; (7) render; (8) end-of-frame routines, the
/// destroy queue, then a requested scene load.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // --- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Loads `name` at the end of this frame; the active scene's objects are destroyed except
    /// those kept by DontDestroyOnLoad. Unknown names are refused with a log line.
    bool LoadScene(std::string_view name);
    /// Loads a scene now (start-up, tests).
    /// @warning Not from inside a frame: Debug builds stop there, Release ones fall back to LoadScene.
    bool LoadSceneNow(std::string_view name);
    Scene& activeScene() { return *active_; }
    Scene& survivorScene() { return *survivors_; }
    /// The scene a load has been asked for this frame, or empty.
    const std::string& pendingSceneLoad() const { return pendingLoad_; }
    void DontDestroyOnLoad(GameObject& object);

    // --- objects
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const {
        for (const Scene* s : {active_.get(), survivors_.get()})
            for (const auto& o : s->objects())
                if (includeInactive || o->activeInHierarchy())
                    if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Scene* s : {active_.get(), survivors_.get()})
            for (const auto& o : s->objects())
                if (includeInactive || o->activeInHierarchy())
                    for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    GameObject* Find(std::string_view name) const;

    // --- systems and backends
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        SLOWSHOT_ASSERT(
            !system->singleInstance() || !HasSystemOfType(typeid(*system)),
            "AddSystem: the engine holds one system of this kind and has one already (its Get makes it "
            "on first use); add yours before anything uses it, or set up the one there");
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void SetPlatformEvents(IPlatformEvents* events) { events_ = events; }
    void SetRenderBackend(IRenderBackend* backend) { backend_ = backend; }
    IRenderBackend* renderBackend() const { return backend_; }
    RenderList& renderList() { return renderList_; }
    RoutineScheduler& routines() { return routines_; }

    // --- the frame
    void Frame(float unscaledDeltaTime);
    bool quitRequested() const { return quit_; }
    void Quit() { quit_ = true; }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component& c);
    void Unregister(Component& c);
    void StartPending();
    void FixedSteps();
    void Render();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void PerformSceneLoad();
    /// The object lives in one of this engine's scenes.
    bool Owns(const GameObject& object) const;
    bool HasSystemOfType(const std::type_info& type) const;
    void BroadcastFocus(bool hasFocus);
    void CompactRegistry();
    /// By index: a system may be added while the systems run (the physics world on first use).
    template <class F>
    void ForEachSystem(F&& call) {
        for (size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
    }

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    std::string pendingLoad_;

    std::vector<Component*> registry_;  // every live component, in creation order; null = removed
    std::vector<Component*> pendingStart_;
    // Handles: a queued object may be freed before the queue runs (a scene unload takes it).
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    bool registryDirty_ = false;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    RoutineScheduler routines_;
    RenderList renderList_;
    IPlatformEvents* events_ = nullptr;
    IRenderBackend* backend_ = nullptr;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    bool quit_ = false;
};

/// Shorthand for Engine::Get().Destroy.
inline void Destroy(GameObject& o) { Engine::Get().Destroy(o); }
inline void Destroy(Component& c) { Engine::Get().Destroy(c); }

}  // namespace engine
