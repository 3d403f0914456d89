#pragma once
// A behaviour attached to a GameObject. The engine calls the virtual hooks at fixed points of
// the object's life; see World for the order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Called by the content loader after it has set authored values.
    virtual void OnValidate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Routines run while the component is enabled; disabling or destroying it stops them.
    // Neither a routine nor a delayed call starts on a component being destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Named delayed calls on scaled time.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate,
                         std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    bool CompareTag(const std::string& tag) const;

  private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool dead_ = false;
    bool destroying_ = false;  // OnDestroy is running: nothing new may be scheduled on it
    // Which per-frame hooks the concrete type overrides; the world only calls those.
    enum Hook : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    uint8_t hooks_ = kUpdate | kLateUpdate | kFixedUpdate;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
}  // namespace engine
