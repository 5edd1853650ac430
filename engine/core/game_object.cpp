/*
 * Creates, copies, re-parents and tears down scene nodes, and keeps the cached activeInHierarchy_
 * in step with the ancestors. Create hands ownership to a scene; Instantiate builds on Create and
 * Attach and wakes the copy last, through SetActive. SetActive and OnParentChanged both end in
 * RefreshActiveInHierarchy, which notifies components and descends to children only when the
 * effective state flips.
 */
#include "engine/core/game_object.h"

#include <string>
#include <typeinfo>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    MarkDestroyed();
    transform_.DetachFromParent();
    // Children are not destroyed with this object; they only lose a parent pointer that would
    // dangle.
    for (Transform* child : transform_.children_) child->SetParentPointer(nullptr);
    transform_.children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Get();
    Scene& scene = parent ? parent->gameObject().scene() : engine.activeScene();
    GameObject& object = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    if (parent) {
        // Both ends are linked by hand: the object is already in the parent's scene and has no
        // components to notify, so copying the parent's flag is enough.
        object.transform_.SetParentPointer(parent);
        parent->children_.push_back(&object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return object;
}

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent) {
    SLOWSHOT_ASSERT(Engine::Get().Owns(original),
                    "Instantiate: the original lives in another engine's scene; "
                    "copy templates that the live engine holds");
    GameObject& copy = Create(original.name_, nullptr);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    // Built inactive so components wake up only once the whole copy exists.
    copy.activeSelf_ = false;
    // Cleared together with activeSelf_: Attach reads this flag to decide whether to notify, and
    // SetActive at the end acts only on a change.
    copy.activeInHierarchy_ = false;
    copy.transform_.SetLocalPosition(original.transform_.position());
    copy.transform_.SetLocalRotation(original.transform_.rotation());
    copy.transform_.SetLocalScale(original.transform_.lossyScale());
    for (const auto& c : original.components_) {
        if (c->destroyRequested_) continue;
        if (auto clone = c->Clone())
            copy.Attach(std::move(clone));
        else
            Log::Warning(std::string("instantiate '") + original.name_ + "': a " + typeid(*c).name() +
                         " cannot be copied and is left out");
    }
    for (Transform* child : original.transform_.children()) {
        GameObject& childCopy = Instantiate(child->gameObject(), &copy.transform_);
        // The nested call copied the child as if it stood alone; its own local values replace that
        // here.
        childCopy.transform_.SetLocalPosition(child->localPosition_);
        childCopy.transform_.SetLocalRotation(child->localRotation_);
        childCopy.transform_.SetLocalScale(child->localScale_);
    }
    if (parent) copy.transform_.SetParent(parent, true);
    // A nested copy set active here stays asleep under its inactive parent copy, until the
    // outermost call reaches this line and wakes the tree from the top down.
    copy.SetActive(original.activeSelf_);
    return copy;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    SLOWSHOT_ASSERT(!destroyRequested_,
                    "AddComponent on a destroyed object: it goes at the end of the frame and "
                    "the component would never run; add it before Destroy, or to a live object");
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Get().Register(c);
    // Comes last, so a handler finds its owner set and the component listed and registered.
    if (activeInHierarchy_) c.NotifyActive(true);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children derive their state from this flag, so if it holds, theirs do too and the descent
    // can stop.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a handler may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->NotifyActive(now);
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    Transform* parent = transform_.parent();
    if (parent && &parent->gameObject().scene() != scene_) {
        Scene& target = parent->gameObject().scene();
        // The whole subtree is listed before any object changes scene, then each passes from its
        // old owner straight to the new one.
        std::vector<GameObject*> subtree;
        CollectSubtree(*this, subtree);
        for (GameObject* o : subtree) target.Adopt(o->scene_->Release(*o));
    }
    // After a detach there is no parent, and activeSelf_ alone decides.
    RefreshActiveInHierarchy();
}

}  // namespace engine
