#pragma once
// Base of everything that lives in a scene, and the weak handle that knows when it is gone.
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared between an object and its handles; cleared when the object is destroyed.
struct Lifeline {
    Object* object = nullptr;
};

class Object {
  public:
    Object() : life_(std::make_shared<Lifeline>(Lifeline{this})) {}
    virtual ~Object() { life_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once destruction has taken effect (at the end of the frame, or at once for
    // DestroyImmediate).
    bool IsAlive() const { return life_->object != nullptr; }
    bool IsDestroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<Lifeline>& GetLifeline() const { return life_; }

  protected:
    friend class World;
    // Called by the world when destruction takes effect: handles test false from now on.
    void Sever() { life_->object = nullptr; }
    bool destroyRequested_ = false;

  private:
    std::shared_ptr<Lifeline> life_;
};

// A weak reference to an engine object. It tests false when the object was never set or has
// been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        if (target) {
            life_ = static_cast<const Object*>(target)->GetLifeline();
            ptr_ = target;
        } else {
            life_.reset();
            ptr_ = nullptr;
        }
    }

    T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

  private:
    std::shared_ptr<Lifeline> life_;
    T* ptr_ = nullptr;
};

// The engine's null test on a raw pointer or handle.
inline bool IsAlive(const Object* o) {
    return o && o->IsAlive();
}
template <class T>
bool IsAlive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace engine
