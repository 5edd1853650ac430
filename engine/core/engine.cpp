/*
 * Runs the frame loop over a flat registry of components and two scenes, the active one and the
 * one whose objects outlive a load. Frame drives the phases in a fixed order, and since handlers
 * run in the middle of them, the destruction and scene loads they ask for are queued until near
 * the frame's end. Removed components leave null slots that the loops skip, and the registry is
 * packed once the passes are over.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <string>

#include "engine/core/application.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
// Bounds the catch-up after a long stall, so slow fixed steps cannot make the following frames
// longer still.
constexpr int kMaxFixedStepsPerFrame = 100;

// Lists parents before their children; DestroyNow relies on that when it frees the list backwards.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

Engine::Engine() {
    if (g_engine) Log::Error("a second engine was created; the first one is replaced");
    g_engine = this;
    Time::Reset();
    Input::Mutable() = InputSnapshot{};
    Application::SetFocused(true);
    active_ = std::make_unique<Scene>("");
    survivors_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // Objects get their OnDisable and OnDestroy on the way out, as on any destruction.
    for (Scene* s : {active_.get(), survivors_.get()}) {
        for (GameObject* root : s->RootObjects()) DestroyNow(*root);
    }
    routines_.StopAll();
    active_.reset();
    survivors_.reset();
    systems_.clear();
    // Cleared last, because component destructors run by the resets above still reach the routines
    // and the registry through it. The test leaves a newer engine's pointer in place.
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
    SLOWSHOT_ASSERT(g_engine,
                    "Engine::Get with no engine alive: make an engine::Engine before creating objects, "
                    "starting routines or asking for systems");
    return *g_engine;
}
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("scene '" + std::string(name) + "' is not registered");
        return false;
    }
    // A later request in the same frame overwrites this one, so the last name wins.
    pendingLoad_ = std::string(name);
    return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    SLOWSHOT_ASSERT(!inFrame_,
                    "LoadSceneNow inside a frame: use LoadScene, which loads at the end of the frame");
    // Reached inside a frame when asserts are compiled out; true then means the load was accepted,
    // not that it has happened.
    if (inFrame_) return LoadScene(name);
    if (!LoadScene(name)) return false;
    PerformSceneLoad();
    CompactRegistry();
    return true;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The whole hierarchy moves from its root, because unloading a scene destroys a parent
    // together with its children.
    GameObject& root = object.transform().root().gameObject();
    if (&root.scene() == survivors_.get()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) survivors_->Adopt(o->scene_->Release(*o));
}

bool Engine::Owns(const GameObject& object) const {
    return object.scene_ == active_.get() || object.scene_ == survivors_.get();
}

bool Engine::HasSystemOfType(const std::type_info& type) const {
    // Compares exact types, so a derived system does not count as its base here, though GetSystem
    // would find it as one.
    return std::any_of(systems_.begin(), systems_.end(), [&](const auto& s) { return typeid(*s) == type; });
}

void Engine::Destroy(GameObject& object) {
    SLOWSHOT_ASSERT(Owns(object),
                    "Destroy: the object lives in another engine's scene; destroy it through the "
                    "engine that made it, before that engine goes");
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    SLOWSHOT_ASSERT(Owns(component.gameObject()),
                    "Destroy: the component lives in another engine's scene; "
                    "destroy it through the engine that made it");
    if (component.destroyRequested_) return;
    // From here isActiveAndEnabled is false, so the component gets no more updates this frame,
    // while OnDisable waits for the queue.
    component.destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

GameObject* Engine::Find(std::string_view name) const {
    for (const Scene* s : {active_.get(), survivors_.get()})
        for (const auto& o : s->objects())
            if (o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

void Engine::Register(Component& c) {
    c.registryIndex_ = registry_.size();
    registry_.push_back(&c);
    pendingStart_.push_back(&c);
}

void Engine::Unregister(Component& c) {
    if (c.registryIndex_ < registry_.size() && registry_[c.registryIndex_] == &c) {
        // The slot is nulled, not erased, because a pass may be walking the registry by index and
        // a shift would make it skip a component.
        registry_[c.registryIndex_] = nullptr;
        registryDirty_ = true;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
}

void Engine::CompactRegistry() {
    if (!registryDirty_) return;
    size_t w = 0;
    // Packs in place and keeps creation order: with A, null, C, the last moves to slot 1 and its
    // registryIndex_ becomes 1, which Unregister needs to find it.
    for (Component* c : registry_) {
        if (!c) continue;
        c->registryIndex_ = w;
        registry_[w++] = c;
    }
    registry_.resize(w);
    registryDirty_ = false;
}

void Engine::StartPending() {
    // The size is read anew on each turn, so components created by a Start can start in the same
    // pass. An entry that is not live yet stays queued until a later frame finds it enabled.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c && !c->started_ && c->live_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void Engine::FixedSteps() {
    const double step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried over. The 1e-9
    // lets a sum that rounding left just short count as a full step.
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        Time::SetInFixedStep(true);
        const size_t n = registry_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = registry_[i];
            if (c && c->started_ && c->live_ && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(static_cast<float>(step)); });
        Time::SetInFixedStep(false);
        fixedAccumulator_ -= step;
        ++steps;
    }
    // At the cap the remaining backlog is dropped, so simulated time falls behind instead of
    // burdening the next frame.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;
}

void Engine::BroadcastFocus(bool hasFocus) {
    Application::SetFocused(hasFocus);
    const size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = registry_[i]; c && c->live_) c->OnApplicationFocus(hasFocus);
    for (size_t i = 0; i < n; ++i)
        if (Component* c = registry_[i]; c && c->live_) c->OnApplicationPause(!hasFocus);
}

void Engine::Render() {
    if (!backend_ || !backend_->draws()) return;
    renderList_.Clear();
    const size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = registry_[i]; c && c->live_ && c->isActiveAndEnabled()) c->Draw(renderList_);
    ForEachSystem([&](EngineSystem& s) { s.Draw(renderList_); });
    backend_->Present(renderList_);
}

void Engine::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is disabled before its first OnDestroy, and the objects are freed after
    // both passes, so handlers still find their neighbours allocated. Index loops tolerate a
    // component list that grows during a handler.
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.live_) {
                c.live_ = false;
                c.OnDisable();
            }
            routines_.StopAllOwnedBy(&c);
        }
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroyRequested_ = true;
            if (c.awoken_) c.OnDestroy();
        }
    object.transform().DetachFromParent();
    // Children before parents, so each object leaves its parent's list itself.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        auto owned = o->scene_->Release(*o);
        owned.reset();
    }
}

void Engine::ProcessDestroyQueue() {
    // Handlers may queue more destruction; each round moves the queues into locals, so new
    // requests land in fresh lists and are taken by the next round.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const Handle<Component>& queued : components) {
            Component* c = queued.Get();
            if (!c) continue;
            GameObject& owner = *c->gameObject_;
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            auto& list = owner.components_;
            // Looked up after the handlers, which may have changed the list. Erasing runs the
            // component's destructor, which stops its routines and unregisters it.
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // A queued child may already be gone with its parent.
        for (const Handle<GameObject>& h : objects)
            if (GameObject* o = h.Get()) DestroyNow(*o);
    }
}

void Engine::PerformSceneLoad() {
    const std::string name = std::move(pendingLoad_);
    // Cleared before any handler runs, so a LoadScene made during the unload or by the builder
    // stays pending for a later frame.
    pendingLoad_.clear();
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*active_); });
    // Bounded: handlers that create objects while the scene goes get destroyed with it.
    for (int pass = 0; pass < 4 && !active_->objects().empty(); ++pass) {
        for (GameObject* root : active_->RootObjects()) DestroyNow(*root);
        ProcessDestroyQueue();
    }
    active_ = std::make_unique<Scene>(name);
    // LoadScene has already checked the name, so the lookup finds a registered builder. Components
    // built here get their Start no earlier than the next frame.
    builders_[name](*active_);
}

void Engine::Frame(float unscaledDeltaTime) {
    SLOWSHOT_ASSERT(!inFrame_,
                    "Frame inside a frame: the main loop calls Frame once per frame; to wait for the "
                    "next one, start a routine and co_await NextFrame{}");
    inFrame_ = true;
    Time::BeginFrame(unscaledDeltaTime);

    // 1. platform events
    InputSnapshot& in = Input::Mutable();
    if (events_) {
        events_->Poll(in);
    } else {
        in.ClearFrameEdges();
    }
    if (in.quitRequested) quit_ = true;
    if (in.resizedWidth > 0 && in.resizedHeight > 0) {
        // The screen is what the backend draws: its drawable size, which a refused resize leaves as it was.
        if (backend_) backend_->Resize(in.resizedWidth, in.resizedHeight);
        Device::Current().screenWidth = backend_ ? backend_->width() : in.resizedWidth;
        Device::Current().screenHeight = backend_ ? backend_->height() : in.resizedHeight;
    }
    if (in.focusLost) BroadcastFocus(false);
    if (in.focusGained) BroadcastFocus(true);
    MainThread()->Drain();

    // 2. starts, fixed steps
    StartPending();
    FixedSteps();

    // 3. per-frame calls; components added during the pass wait for their Start
    size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = registry_[i]; c && c->started_ && c->live_ && c->isActiveAndEnabled()) c->Update();

    // 4. routines
    routines_.ResumeFrameWaits();

    // 5. tweens
    ForEachSystem([&](EngineSystem& s) { s.Tick(); });

    // 6. late calls
    n = registry_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = registry_[i]; c && c->started_ && c->live_ && c->isActiveAndEnabled())
            c->LateUpdate();
    ForEachSystem([&](EngineSystem& s) { s.LateTick(); });

    // 7. render
    Render();

    // 8. end of frame
    routines_.ResumeEndOfFrameWaits();
    // Destruction comes first, so objects queued this frame are gone before systems hear of an
    // unload. Packing comes last, when both steps have left their gaps and no pass is walking the
    // registry.
    ProcessDestroyQueue();
    if (!pendingLoad_.empty()) PerformSceneLoad();
    CompactRegistry();
    inFrame_ = false;
}

}  // namespace engine
