#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/assert.h"

namespace engine {

/// Shared by an object and every handle to it; reads false once the object is destroyed.
struct Lifetime {
    bool alive = true;
};

/// Base of everything a handle can point at. A copy is a new object with a lifetime of its own.
class Object {
public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    Object(const Object&) : life_(std::make_shared<Lifetime>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

protected:
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<Lifetime> life_;
};

/// A weak reference kept across frames: reads as absent (null) once its object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Templates, so that a handle to a class only declared (a scene's manager named in a header
    // below its own) can be declared and copied: the Object test waits for a use.
    template <class U>
    requires(std::is_convertible_v<U*, T*>&& std::is_base_of_v<Object, U>) Handle(U* object)
        : ptr_(object), life_(object ? object->lifetime() : nullptr) {}
    /// A handle to an interface of an object, kept alive by that object's lifetime.
    Handle(T* pointer, const Object& owner) : ptr_(pointer), life_(pointer ? owner.lifetime() : nullptr) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*>&& std::is_base_of_v<Object, U>) Handle(U& object)
        : Handle(&object) {}

    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
        : ptr_(other.ptr_), life_(other.life_) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    /// @warning Only on a handle that reads an object; Get() is the one that may answer null.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Is(const T* pointer) const { return pointer != nullptr && Get() == pointer; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    /// Two handles are equal when they read the same object (two absent handles are equal).
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    template <class U>
    friend class Handle;
    T* Checked() const {
        T* object = Get();
        SLOWSHOT_ASSERT(object,
                        "Handle dereferenced while it reads null (its object is destroyed, or it was never "
                        "set): test the handle first, or call Get() where null is expected");
        return object;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
};

}  // namespace engine
