#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; the object clears `target` when it
// dies, which is how a Ref learns that its target is gone.
struct ObjectBlock {
    Object* target = nullptr;
};
}  // namespace detail

// Base of everything the engine names and owns: scene objects, components and
// assets. Ownership is single (a scene owns its game objects, a game object
// its components, the asset database its assets); everyone else holds a Ref.
class Object {
  public:
    explicit Object(std::string name = {});
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Unique within the process, never reused.
    int32_t InstanceId() const { return instanceId_; }

    // For an owner that keeps an object's storage to use it again as if it
    // were a new object (a renderer's own material copies): every Ref taken
    // so far reads none from now on, and the object gets a new instance id.
    // Allocates only when such Refs exist.
    void Renew();

  private:
    template <class T>
    friend class Ref;

    std::string name_;
    int32_t instanceId_;
    std::shared_ptr<detail::ObjectBlock> block_;
};

// A checked reference: reads as null once its target has been destroyed.
// "Present" means a Ref that is set and whose target still exists.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            block_ = static_cast<const Object*>(target)->block_;
            ptr_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : block_(other.block_), ptr_(other.ptr_) {}

    // The target, or nullptr when unset or destroyed.
    T* Get() const { return (block_ && block_->target != nullptr) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two refs are equal when they name the same object (a destroyed target
    // still compares equal to itself, as the object it was).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return block_ == other.block_;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() {
        block_.reset();
        ptr_ = nullptr;
    }

    // Downcast; null when the target is not a U.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (U* cast = dynamic_cast<U*>(Get())) result = Ref<U>(cast);
        return result;
    }

  private:
    template <class U>
    friend class Ref;

    std::shared_ptr<detail::ObjectBlock> block_;
    T* ptr_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* target) {
    return Ref<T>(target);
}

}  // namespace engine
