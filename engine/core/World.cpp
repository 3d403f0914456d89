/*
 * Runs objects and components from creation to release. Creation appends to objects_, and
 * attaching a component sorts it into the hook lists by the bits in hooks_. From there Wake,
 * Enable and RunPendingStarts move it on, each step guarded by a flag (awoken_, enableCalled_,
 * started_), so a repeated call does nothing. Destruction happens in two stages: Kill and Finish
 * run the hooks and set dead_, while the memory stays until EndOfFrame compacts the lists. This
 * lets hooks destroy things in the middle of a pass without leaving the raw pointers in those
 * lists dangling.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

World::World() = default;

World::~World() {
    DestroyAll();
}

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* o = owned.get();
    o->name = name;
    o->world_ = this;
    // Every new object gets the active scene, but RootObjects tests scene_ on parentless objects,
    // so a child effectively follows its root.
    o->scene_ = activeScene_;
    objects_.push_back(std::move(owned));
    o->transform_ = static_cast<Transform*>(o->Attach(std::make_unique<Transform>()));
    if (parent) {
        o->transform_->parent_ = parent;
        o->transform_->Touch();
        parent->children_.push_back(o->transform_);
        // Copied directly instead of through SetHierarchyActive: the object holds nothing but its
        // Transform yet, so there are no hooks to run.
        o->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    return o;
}

// Sorts a newly attached component into the dispatch lists and wakes it if its object is active.
// hooks_ is read here once, so it must be final before attaching. On an inactive object the
// component is listed but not woken; SetHierarchyActive does that on activation.
void World::Registered(Component* c) {
    if (dynamic_cast<Transform*>(c)) {
        // Marking a Transform as already awoken and started keeps it out of the wake and start
        // steps; it also joins none of the lists.
        c->awoken_ = c->started_ = true;
        return;
    }
    components_.push_back(c);
    if (c->hooks_ & Component::kUpdate) updaters_.push_back(c);
    if (c->hooks_ & Component::kLateUpdate) lateUpdaters_.push_back(c);
    if (c->hooks_ & Component::kFixedUpdate) fixedUpdaters_.push_back(c);
    if (!c->gameObject().activeInHierarchy()) return;
    if (InBatch()) {
        pendingWake_.push_back(c);
        return;
    }
    Wake(*c);
    Enable(*c);
}

void World::BeginBatch() {
    ++batchDepth_;
}

void World::EndBatch() {
    // With two nested batches the first call drops the depth from 2 to 1 and returns; the second
    // reaches 0 and wakes everything. A call without an open batch is ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Indexed because a hook may open a batch of its own, which can grow or clear this list during
    // the loop.
    for (size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        if (c->dead_ || !c->gameObject().activeInHierarchy()) continue;
        Wake(*c);
        Enable(*c);
    }
    pendingWake_.clear();
}

void World::Wake(Component& c) {
    if (c.awoken_ || c.dead_) return;
    // Set before the hook runs, so that an Awake that leads back here does not run twice.
    c.awoken_ = true;
    c.Awake();
}

// Calls OnEnable once per enabled period, when the component is awoken, enabled and on an active
// object. Callers can call it freely, as the conditions are tested here.
void World::Enable(Component& c) {
    if (c.dead_ || c.enableCalled_ || !c.awoken_ || !c.enabled_ ||
        !c.gameObject().activeInHierarchy())
        return;
    c.enableCalled_ = true;
    c.OnEnable();
    // Toggling before the first Start can queue a component twice; RunPendingStarts skips the
    // second entry through started_.
    if (!c.started_) pendingStart_.push_back(&c);
}

void World::Disable(Component& c) {
    // enableCalled_ pairs the hooks: OnDisable runs just for a component whose OnEnable was
    // called.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    if (auto* e = Engine::TryCurrent()) e->routines().StopAll(&c);
    c.OnDisable();
}

void World::SetActive(GameObject& o, bool active) {
    if (o.dead_ || o.activeSelf_ == active) return;
    o.activeSelf_ = active;
    RefreshActive(o);
}

void World::RefreshActive(GameObject& o) {
    Transform* p = o.transform_->parent_;
    // A root has no parent to inherit from and counts as having an active one.
    SetHierarchyActive(o, p ? p->gameObject().activeInHierarchy_ : true);
}

// Recomputes one object and descends. If its state does not change the subtree is skipped, because
// the children depend on this result and their own activeSelf_.
void World::SetHierarchyActive(GameObject& o, bool parentActive) {
    bool now = parentActive && o.activeSelf_;
    if (now == o.activeInHierarchy_ || o.dead_) return;
    o.activeInHierarchy_ = now;
    // Works on a copy, since a hook may attach components to this object and reallocate its list.
    std::vector<Component*> comps;
    for (auto& c : o.components_)
        if (!dynamic_cast<Transform*>(c.get())) comps.push_back(c.get());
    if (now) {
        for (Component* c : comps) {
            if (InBatch() && !c->awoken_) {
                pendingWake_.push_back(c);
                continue;
            }
            Wake(*c);
            Enable(*c);
        }
    } else {
        for (Component* c : comps) Disable(*c);
    }
    std::vector<Transform*> kids = o.transform_->children_;
    // Passes the current flag rather than `now`, because a hook above may have switched the object
    // again.
    for (Transform* k : kids)
        if (!k->gameObject().dead_) SetHierarchyActive(k->gameObject(), o.activeInHierarchy_);
}

void World::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled || c.dead_) return;
    c.enabled_ = enabled;
    // Before Awake just the flag is stored; Enable reads it once the component has been woken.
    if (!c.awoken_) return;
    if (enabled)
        Enable(c);
    else
        Disable(c);
}

void World::Destroy(Object* target) {
    if (!target || !target->IsAlive() || target->destroyRequested_) return;
    // A Transform cannot go without its object, so the request is moved to the object.
    if (auto* t = dynamic_cast<Transform*>(target)) target = &t->gameObject();
    target->destroyRequested_ = true;
    pendingDestroy_.push_back(target);
}

// Runs the destruction hooks before returning, but the memory is released at the next EndOfFrame.
void World::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        Kill(*o);
    } else if (auto* t = dynamic_cast<Transform*>(target)) {
        Kill(t->gameObject());
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        KillComponent(*c);
    }
}

void World::KillComponent(Component& c) {
    if (c.dead_) return;
    Disable(c);
    Finish(c);
}

// The last step of every destruction: nothing scheduled may call into it, then OnDestroy, then
// its handles test false.
void World::Finish(Component& c) {
    c.destroying_ = true;
    // Needed in addition to Disable, which returns early for a component that is not enabled and
    // leaves invokes alone.
    if (auto* e = Engine::TryCurrent()) {
        e->routines().StopAll(&c);
        e->routines().CancelInvokes(&c);
    }
    // A component that was never woken gets no OnDestroy.
    if (c.awoken_) c.OnDestroy();
    c.dead_ = true;
    c.Sever();
    needsCompaction_ = true;
}

// Destroys a whole subtree in passes: collect, detach, mark dead, disable all, then finish all.
// Every OnDisable therefore runs before the first OnDestroy in the closing passes, and hooks
// already see all objects of the subtree as dead.
void World::Kill(GameObject& root) {
    if (root.dead_) return;
    std::vector<GameObject*> all{&root};
    // The list grows while it is scanned, which yields parents before their children without
    // recursion.
    for (size_t i = 0; i < all.size(); ++i)
        for (Transform* k : all[i]->transform_->children_) all.push_back(&k->gameObject());
    // Detach from the parent first so nothing walks into a dying subtree.
    if (Transform* p = root.transform_->parent_) {
        auto& v = p->children_;
        v.erase(std::remove(v.begin(), v.end(), root.transform_), v.end());
        root.transform_->parent_ = nullptr;
        root.transform_->Touch();
    }
    for (GameObject* o : all) o->dead_ = true;
    for (GameObject* o : all)
        for (auto& c : o->components_) Disable(*c);
    for (GameObject* o : all)
        for (auto& c : o->components_)
            if (!c->dead_) Finish(*c);
    for (GameObject* o : all) o->Sever();
    needsCompaction_ = true;
}

void World::DontDestroyOnLoad(GameObject& o) {
    Transform* root = o.transform_->root();
    root->gameObject().scene_ = kPersistentScene;
}

void World::UnloadScene(int handle) {
    // RootObjects returns a copy, and killed objects keep their memory for now, so a hook that
    // kills another root of this scene is harmless: Kill returns at once for it.
    for (GameObject* o : RootObjects(handle)) Kill(*o);
}

void World::RunPendingStarts() {
    // A Start may enable further components; they land in the emptied queue and are started by the
    // next round of this same call.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // A component disabled before its Start is dropped here; Enable queues it again
            // because started_ is still false.
            if (c->dead_ || c->started_ || !c->enableCalled_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::FixedUpdate() {
    // The count is fixed up front so components added by a hook wait for the next pass, and
    // indexing survives a reallocation. Update and LateUpdate work the same way.
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (!c->dead_ && c->started_ && c->enableCalled_) c->FixedUpdate();
    }
}

void World::Update() {
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (!c->dead_ && c->started_ && c->enableCalled_) c->Update();
    }
}

void World::LateUpdate() {
    size_t n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (!c->dead_ && c->started_ && c->enableCalled_) c->LateUpdate();
    }
}

void World::ForEachActive(const ComponentVisitor& visit) const {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // enabled_ is not consulted, so a disabled component on an active object is visited too.
        if (!c->dead_ && c->gameObject().activeInHierarchy()) visit(*c);
    }
}

void World::BroadcastPause(bool paused) {
    ForEachActive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    ForEachActive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::BroadcastQuit() {
    ForEachActive([](Component& c) { c.OnApplicationQuit(); });
}

void World::EndOfFrame() {
    // Repeats until the queue stays empty, as an OnDestroy may request more destruction. Entries
    // killed in the meantime can still be tested, since freeing starts further down.
    while (!pendingDestroy_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy_);
        for (Object* t : batch) {
            if (!t->IsAlive()) continue;
            if (auto* o = dynamic_cast<GameObject*>(t))
                Kill(*o);
            else if (auto* c = dynamic_cast<Component*>(t))
                KillComponent(*c);
        }
    }
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    auto dead = [](Component* c) { return c->dead_; };
    // The raw pointer lists are purged before the owners below are freed; the predicate reads
    // dead_ from the component itself.
    for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead),
                        pendingStart_.end());
    pendingWake_.erase(std::remove_if(pendingWake_.begin(), pendingWake_.end(), dead),
                       pendingWake_.end());
    for (auto& o : objects_) {
        if (o->dead_) continue;
        auto& cs = o->components_;
        auto gone = std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->dead_; });
        if (gone == cs.end()) continue;
        cs.erase(gone, cs.end());
        // Marks that the component list changed, for objects that survive but lost a component.
        ++o->componentsVersion_;
    }
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->dead_; }),
        objects_.end());
}

void World::DestroyAll() {
    for (auto& o : objects_)
        if (!o->dead_ && !o->transform_->parent_) Kill(*o);
    pendingDestroy_.clear();
    EndOfFrame();
}

GameObject* World::FindObject(const std::string& name) const {
    // Searches in creation order, so the oldest active object wins among equal names.
    for (auto& o : objects_)
        if (!o->dead_ && o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::RootObjects(int sceneHandle) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->dead_ && !o->transform_->parent_ && o->scene_ == sceneHandle)
            out.push_back(o.get());
    return out;
}

size_t World::ObjectCount() const {
    size_t n = 0;
    // Dead objects stay in the list until EndOfFrame and must not be counted.
    for (auto& o : objects_) n += o->dead_ ? 0 : 1;
    return n;
}

}  // namespace engine
