/*
 * Keeps one Pointer record per finger and turns each frame's touches into hover, press, click and
 * drag events. Process marks all records inactive, lets ProcessTouch revive those with a touch,
 * then cancels and erases the rest. ProcessTouch ray-casts first, updates the hover chain, and
 * then handles the phase; Release closes the press and drag. Targets are held as Ref and fetched
 * again before use, because handlers may destroy objects between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // Uses the lookups that can come back null, so asking without an engine or event system
    // answers false.
    Engine* e = Engine::TryCurrent();
    EventSystem* es = e ? e->FindSystem<EventSystem>() : nullptr;
    return es && es->IsOverGameObject(pointerId);
}

bool EventSystem::IsOverGameObject(int pointerId) const {
    return CurrentHit(pointerId) != nullptr;
}

GameObject* EventSystem::CurrentHit(int pointerId) const {
    if (pointerId < 0) pointerId = 0;  // "the mouse"
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() || !it->second.active ? nullptr : it->second.hit.Get();
}

void EventSystem::Process() {
    for (auto& [id, p] : pointers_) p.active = false;
    for (const Touch& t : Input::touches()) ProcessTouch(t);
    // A pointer that vanished without an end phase (input reset, focus loss) is canceled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (!it->second.active) {
            // A record that ended normally was released in its last frame; releasing it here again
            // is skipped and it is just erased.
            if (!it->second.released) Release(it->second, true);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::ProcessTouch(const Touch& touch) {
    UiSystem& ui = Engine::Current().System<UiSystem>();
    Pointer& p = pointers_[touch.fingerId];
    if (p.released) p = Pointer{};  // the same finger id, a new touch
    p.active = true;
    PointerEventData& e = p.data;
    e.pointerId = touch.fingerId;
    // Must come before the stored position is overwritten. For a new touch that position is not
    // its own, so the delta is set to zero below.
    e.delta = touch.position - e.position;
    if (touch.phase == TouchPhase::Began) e.delta = Vec2(0);
    e.position = touch.position;
    e.used = false;

    Graphic* g = ui.Raycast(touch.position);
    GameObject* hit = g ? &g->gameObject() : nullptr;
    p.hit.Reset(hit);

    if (touch.phase == TouchPhase::Began) {
        e.pressPosition = touch.position;
        e.dragging = false;
        UpdateHover(p, hit);
        GameObject* press =
            ExecuteHierarchy<IPointerDownHandler>(hit, e, &IPointerDownHandler::OnPointerDown);
        // With no down handler the press goes to the click handler, so an object that only handles
        // clicks can still pass the comparison in Release.
        if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
        p.press.Reset(press);
        p.drag.Reset(GetEventHandler<IDragHandler>(hit));
        e.pointerPress = press;
        p.eligibleForClick = true;
        return;
    }

    UpdateHover(p, hit);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        Release(p, touch.phase == TouchPhase::Canceled);
        p.released = true;
        // Release cleared the hit; putting it back lets IsOverGameObject still answer true in the
        // frame the finger lifts.
        p.hit.Reset(hit);
        return;
    }

    // Moved or stationary: start dragging past the threshold, then follow the finger.
    if (GameObject* drag = p.drag.Get()) {
        // With the default threshold of 10, a press at (100, 100) starts dragging at (106, 108),
        // exactly 10 pixels away. Once set, dragging stays on even if the finger returns.
        if (!e.dragging && glm::length(e.position - e.pressPosition) >= pixelDragThreshold) {
            e.dragging = true;
            Execute<IBeginDragHandler>(drag, e, &IBeginDragHandler::OnBeginDrag);
            // Another object took the press: it will not be clicked.
            if (GameObject* press = p.press.Get(); press && press != drag) {
                Execute<IPointerUpHandler>(press, e, &IPointerUpHandler::OnPointerUp);
                p.press.Reset();
                p.eligibleForClick = false;
                e.pointerPress = nullptr;
            }
        }
        // Tested after the begin event, so one frame can send both begin and drag; a finger at
        // rest sends no drag.
        if (e.dragging && e.delta != Vec2(0)) Execute<IDragHandler>(drag, e, &IDragHandler::OnDrag);
    }
}

// Sends up, then click, then end-drag, and clears the targets last because the click test needs
// both the press and the hit. A canceled touch still gets up and end-drag, so handlers can undo
// their pressed state, but no click.
void EventSystem::Release(Pointer& p, bool canceled) {
    PointerEventData& e = p.data;
    GameObject* press = p.press.Get();
    if (press) Execute<IPointerUpHandler>(press, e, &IPointerUpHandler::OnPointerUp);
    if (!canceled && press && p.eligibleForClick &&
        GetEventHandler<IPointerClickHandler>(p.hit.Get()) == press)
        Execute<IPointerClickHandler>(press, e, &IPointerClickHandler::OnPointerClick);
    if (e.dragging)
        if (GameObject* drag = p.drag.Get())
            Execute<IEndDragHandler>(drag, e, &IEndDragHandler::OnEndDrag);
    e.dragging = false;
    e.pointerPress = nullptr;
    p.press.Reset();
    p.drag.Reset();
    p.hit.Reset();
    UpdateHover(p, nullptr);  // a lifted finger hovers nothing
}

// Compares the new chain of parents with the one stored last time. Moving from one child to its
// sibling exits the first and enters the second, while their shared parent gets neither event.
void EventSystem::UpdateHover(Pointer& p, GameObject* hit) {
    std::vector<GameObject*> now;
    for (GameObject* o = hit; o; o = o->ParentObject()) now.push_back(o);
    auto isUnder = [&](GameObject* o) { return std::find(now.begin(), now.end(), o) != now.end(); };
    // Exit what is no longer under the pointer, deepest first; enter the new, outermost first.
    std::vector<GameObject*> stayed;
    for (const Ref<GameObject>& o : p.entered) {
        GameObject* was = o.Get();
        // An object destroyed while hovered leaves an empty Ref and gets no exit event.
        if (!was) continue;
        if (isUnder(was))
            stayed.push_back(was);
        else
            Execute<IPointerExitHandler>(was, p.data, &IPointerExitHandler::OnPointerExit);
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(stayed.begin(), stayed.end(), *it) == stayed.end())
            Execute<IPointerEnterHandler>(*it, p.data, &IPointerEnterHandler::OnPointerEnter);
    p.entered.assign(now.begin(), now.end());
    p.data.pointerEnter = hit;
}

}  // namespace engine
