/*
 * Holds an object's components and finds them by type, on the object itself, below it or above it.
 * AddComponent builds a component, works out which per-frame hooks its type has and passes it to
 * Attach, which takes ownership and registers it with the world. The searches across objects all
 * rest on GetComponent or GetComponents of a single object, which skip dead components.
 * Component.h is included after the class because its templates need GameObject complete, and the
 * templates below need Component complete.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class World;

class GameObject : public Object {
  public:
    // Creates an active object in the active scene (under `parent` when given).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Defined in the source file, since Component is only declared here and deleting the owned
    // components needs the full type.
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // Scene handle of the object's root (0 for the scene that survives loads).
    int sceneHandle() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Can still hold components marked dead, which the typed lookups pass over.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is attached or removed: caches of component lookups
    // compare it to know they are stale (an address alone may be reused).
    uint64_t componentsVersion() const { return componentsVersion_; }
    GameObject* ParentObject() const;
    World& world() const { return *world_; }

  private:
    friend class World;
    friend class Transform;
    // Private, so game code goes through Create and the world sets up the object.
    GameObject() = default;
    Component* Attach(std::unique_ptr<Component> c);
    void CollectChildren(std::vector<GameObject*>& out, bool includeInactive) const;

    Transform* transform_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dead_ = false;
    // sceneHandle climbs to the root and reads the value there, so a child's own value is ignored.
    int scene_ = 0;  // meaningful on roots
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // A type that declares none of the per-frame hooks is left out of those passes.
    using Plain = void (Component::*)();
    // A member pointer has the type of the class that declares the member. If neither T nor a base
    // between it and Component declares Update, &T::Update has type Plain and the hook is left
    // out. Where the expression is not valid, as with a private or overloaded Update, the hook
    // counts as present: a needless call does no harm, a missed one would.
    constexpr bool update = [] {
        if constexpr (requires { &T::Update; })
            return !std::is_same_v<decltype(&T::Update), Plain>;
        else
            return true;  // declared but not public: assume it overrides
    }();
    constexpr bool late = [] {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), Plain>;
        else
            return true;
    }();
    constexpr bool fixed = [] {
        if constexpr (requires { &T::FixedUpdate; })
            return !std::is_same_v<decltype(&T::FixedUpdate), Plain>;
        else
            return true;
    }();
    // Set before Attach, so the world has the final mask when it registers the component. A type
    // that declares only Update gets kUpdate alone, the value 1.
    c->hooks_ = (update ? Component::kUpdate : 0) | (late ? Component::kLateUpdate : 0) |
                (fixed ? Component::kFixedUpdate : 0);
    return static_cast<T*>(Attach(std::move(c)));
}

// The dynamic_cast lets T be a base class or interface as well as the exact type. The first match
// in order of attachment wins, and null means there is none.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->dead_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->dead_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// The object itself comes first, then its descendants depth first. Without includeInactive, a
// search from an inactive object finds nothing.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objs;
    CollectChildren(objs, includeInactive);
    for (GameObject* o : objs)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// Results are grouped by object, parents first, and within an object follow the order of
// attachment. The pointers stay owned by their objects.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objs;
    CollectChildren(objs, includeInactive);
    std::vector<T*> out;
    for (GameObject* o : objs)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

// Starts at the object itself and climbs to the root. Activity is not tested, so inactive
// ancestors count.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine

#include "engine/core/Transform.h"
