#pragma once
// Pointer events the event system sends to components on the element under the pointer.
// A component opts in by also deriving from the handler interfaces it cares about.
#include "engine/math/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;  // finger id; the left mouse button is finger 0
    Vec2 position{0};   // screen pixels, origin bottom-left
    Vec2 delta{0};      // since the last event of this pointer
    Vec2 pressPosition{0};
    GameObject* pointerPress = nullptr;  // object that received the down event
    GameObject* pointerEnter = nullptr;
    bool dragging = false;
    bool used = false;
    void Use() { used = true; }
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
