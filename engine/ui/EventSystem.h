#pragma once
// Turns touches into pointer events on interface elements.
//
// Each frame, after input and layout, every touch (the left mouse button is finger 0) is
// ray-cast against the graphics of all canvases, top-most first. Events go to the first
// object, from the hit graphic up through its parents, that has a component handling them:
// down and up, click (released over the object that took the press, unless a drag moved the
// press elsewhere), enter and exit, and begin-drag, drag and end-drag once the finger has
// moved `pixelDragThreshold` pixels.
#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public EngineSystem {
  public:
    int Order() const override { return 600; }  // after input and layout
    void BeginFrame() override { Process(); }

    float pixelDragThreshold = 10;

    // True while the pointer's last ray cast this frame hit an interface element.
    static bool IsPointerOverGameObject(int pointerId = 0);
    bool IsOverGameObject(int pointerId) const;
    // The object under the pointer (the hit graphic's), or null.
    GameObject* CurrentHit(int pointerId) const;

    // Reads the current touches and sends the events.
    void Process();
    // One touch, for callers that have their own source of touches.
    void ProcessTouch(const Touch& touch);

  private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> hit;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        std::vector<Ref<GameObject>> entered;  // the hovered chain, deepest first
        bool eligibleForClick = false;
        bool active = false;
        bool released = false;  // ended this frame; still answers hit queries
    };
    void UpdateHover(Pointer& p, GameObject* hit);
    void Release(Pointer& p, bool canceled);

    std::map<int, Pointer> pointers_;
};

// Sends an event to the first object from `start` up that handles it; returns that object.
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& e,
                             void (Handler::*fn)(PointerEventData&));
// The first object from `start` up with an enabled component of handler type `Handler`.
template <class Handler>
GameObject* GetEventHandler(GameObject* start);
// Sends an event to every handler component on `target` itself.
template <class Handler>
bool Execute(GameObject* target, PointerEventData& e, void (Handler::*fn)(PointerEventData&));

template <class Handler>
bool Execute(GameObject* target, PointerEventData& e, void (Handler::*fn)(PointerEventData&)) {
    if (!target || !target->IsAlive() || !target->activeInHierarchy()) return false;
    // Handlers may add or remove components; collect first.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
            handlers.emplace_back(c.get());
    for (const Ref<Component>& c : handlers)
        if (c && c->isActiveAndEnabled()) (dynamic_cast<Handler*>(c.Get())->*fn)(e);
    return !handlers.empty();
}

template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->ParentObject())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return o;
    return nullptr;
}

template <class Handler>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& e,
                             void (Handler::*fn)(PointerEventData&)) {
    GameObject* target = GetEventHandler<Handler>(start);
    if (target) Execute(target, e, fn);
    return target;
}

}  // namespace engine
