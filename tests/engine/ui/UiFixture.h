#pragma once
// A headless engine with one canvas on a 1000 x 500 screen, and helpers to build interface
// trees and to touch them.
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
  protected:
    static constexpr float kW = 1000, kH = 500;

    UiTest() {
        Input::Reset();
        h.engine().System<InputSystem>();
        ui().screenSizeOverride = {kW, kH};
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
    }
    ~UiTest() override { Input::Reset(); }

    UiSystem& ui() { return h.engine().System<UiSystem>(); }
    EventSystem& events() { return h.engine().System<EventSystem>(); }
    Transform& root() { return canvasObject->transform(); }

    // An element anchored at the centre of its parent unless told otherwise.
    RectTransform* Element(const char* name, Transform& parent, Vec2 pos, Vec2 size,
                           Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f},
                           Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* o = GameObject::Create(name, &parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    Image* ImageAt(const char* name, Transform& parent, Vec2 pos, Vec2 size) {
        return Element(name, parent, pos, size)->gameObject().AddComponent<Image>();
    }

    // Touches take effect at the next frame's start, as the platform's do.
    void Touch(Vec2 p, TouchPhase phase, int finger = 0) {
        Input::SimulateTouch(finger, p, phase);
        h.Frame();
    }
    void Tap(Vec2 p) {
        Touch(p, TouchPhase::Began);
        Touch(p, TouchPhase::Ended);
    }
    // Down at `from`, `steps` moves to `to`, up.
    void Swipe(Vec2 from, Vec2 to, int steps = 5, bool release = true) {
        Touch(from, TouchPhase::Began);
        for (int i = 1; i <= steps; ++i)
            Touch(from + (to - from) * (static_cast<float>(i) / steps), TouchPhase::Moved);
        if (release) Touch(to, TouchPhase::Ended);
    }

    Harness h;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
