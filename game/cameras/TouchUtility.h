#pragma once
// The touch reads of the in-play camera: this frame's touches and whether a finger is over the
// interface.
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

struct TouchUtility {
    static int TouchCount() { return engine::Input::touchCount(); }
    static engine::Touch GetTouch(int index) { return engine::Input::GetTouch(index); }
    static bool TouchedUI(int fingerId) {
        return engine::EventSystem::IsPointerOverGameObject(fingerId);
    }
};

}  // namespace game
