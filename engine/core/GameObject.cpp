/*
 * Connects an object to its world and to the transform tree: creation, activation and component
 * registration go to the World, while parent, children and scene handle are found through
 * transforms.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return Engine::Current().world().CreateObject(name, parent);
}

GameObject::~GameObject() = default;

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    world_->SetActive(*this, active);
}

int GameObject::sceneHandle() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner, the list entry and the new version are all in place before the world learns of
    // the component.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    world_->Registered(raw);
    return raw;
}

void GameObject::CollectChildren(std::vector<GameObject*>& out, bool includeInactive) const {
    // An inactive object cuts off its whole subtree. Parents come before their children in `out`.
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(const_cast<GameObject*>(this));
    for (Transform* k : transform_->children())
        k->gameObject().CollectChildren(out, includeInactive);
}

}  // namespace engine
