#pragma once
// Owns every object and component and runs their lifecycle hooks.
//
// Order of hooks: Awake and OnEnable when an object is created active (or first activated);
// inside a creation batch (a scene load or a template instantiation) they wait until the whole
// batch exists, so authored values are set first. Start runs before a component's first
// update. OnDisable on deactivation and before destruction, OnDestroy last.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class World {
  public:
    World();
    ~World();

    GameObject* CreateObject(const std::string& name, Transform* parent);

    // Creation batches defer Awake/OnEnable until the outermost batch ends.
    void BeginBatch();
    void EndBatch();
    bool InBatch() const { return batchDepth_ > 0; }

    void Destroy(Object* target);           // at the end of the frame
    void DestroyImmediate(Object* target);  // now
    void DontDestroyOnLoad(GameObject& object);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void RefreshActive(GameObject& object);

    // Scene membership of root objects.
    int ActiveSceneHandle() const { return activeScene_; }
    void SetActiveSceneHandle(int handle) { activeScene_ = handle; }
    static constexpr int kPersistentScene = 0;
    // Destroys every root object of the scene (and their children) at once.
    void UnloadScene(int handle);

    // Per-frame dispatch.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void EndOfFrame();  // performs pending destruction and frees memory
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    void DestroyAll();

    // The first live component of type T on an object active in the hierarchy.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (Component* c : components_)
            if (!c->dead_ && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->dead_ && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    GameObject* FindObject(const std::string& name) const;
    std::vector<GameObject*> RootObjects(int sceneHandle) const;

    void Registered(Component* c);  // called by GameObject::Attach
    size_t ObjectCount() const;
    size_t ComponentCount() const { return components_.size(); }

    using ComponentVisitor = std::function<void(Component&)>;
    // Each live component of an active object, in creation order.
    void ForEachActive(const ComponentVisitor& visit) const;

  private:
    void Wake(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void Kill(GameObject& o);
    void KillComponent(Component& c);
    void Finish(Component& c);
    void SetHierarchyActive(GameObject& o, bool parentActive);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order, Transforms excluded
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;  // by declared hook
    std::vector<Component*> pendingWake_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> pendingDestroy_;
    int batchDepth_ = 0;
    int activeScene_ = 1;
    bool needsCompaction_ = false;
};

}  // namespace engine
