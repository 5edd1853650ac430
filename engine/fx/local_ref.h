#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

/// A template's reference to a component inside its own object tree. Copies made by
/// GameObject::Instantiate would otherwise keep pointing into the template; a copied LocalRef
/// instead finds its counterpart in the copy's tree by the same path of child indexes (the first
/// T on the object at the end of the path).
///
/// A target outside the owner's tree is kept as it is, and copies share it.
template <class T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(const LocalRef& other) { CopyFrom(other); }
    LocalRef& operator=(const LocalRef& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }

    /// Points at `target`; `owner` is the component that holds this reference.
    void Set(T* target, const Component& owner) {
        target_ = Handle<T>(target);
        path_.clear();
        local_ = false;
        if (!target) return;
        const Transform* root = &owner.transform();
        for (const Transform* t = &target->transform(); t; t = t->parent()) {
            if (t == root) {
                local_ = true;
                break;
            }
            const Transform* parent = t->parent();
            if (!parent) break;
            const auto& siblings = parent->children();
            for (size_t i = 0; i < siblings.size(); ++i)
                if (siblings[i] == t) path_.insert(path_.begin(), static_cast<uint32_t>(i));
        }
        if (!local_) path_.clear();
    }
    void Reset() {
        target_.Reset();
        path_.clear();
        local_ = false;
    }

    /// The target, or null. A copy looks up its own counterpart on first use and keeps it.
    T* Get(const Component& owner) {
        if (T* t = target_.Get()) return t;
        if (!local_) return nullptr;
        const Transform* at = &owner.transform();
        for (uint32_t index : path_) {
            at = at->GetChild(index);
            if (!at) return nullptr;
        }
        T* found = at->gameObject().template GetComponent<T>();
        target_ = Handle<T>(found);
        return found;
    }

    /// Whether anything was set (a copy's counterpart may still be unresolved).
    bool IsSet() const { return local_ || static_cast<bool>(target_); }

private:
    void CopyFrom(const LocalRef& other) {
        path_ = other.path_;
        local_ = other.local_;
        // A local target belongs to the other tree; this copy resolves its own.
        target_ = local_ ? Handle<T>() : other.target_;
    }

    Handle<T> target_;
    std::vector<uint32_t> path_;  // child indexes from the owner's object down to the target's
    bool local_ = false;
};

}  // namespace engine
