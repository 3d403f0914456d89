#include "game/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/FocusNavigator.h"

namespace game {

namespace {

std::vector<KeyShortcut*>& Live() {
    static std::vector<KeyShortcut*> live;
    return live;
}

long long NextSerial() {
    static long long serial = 0;
    return ++serial;
}

// The frame of the last press; forgotten when no shortcut is left, so the next engine (a new
// test, say) whose frames count from zero again is not mistaken for the old one.
long long lastPressFrame = -1;

}  // namespace

void KeyShortcut::OnEnable() {
    enabledAt_ = NextSerial();
    Live().push_back(this);
}

void KeyShortcut::OnDisable() {
    std::erase(Live(), this);
    if (Live().empty()) lastPressFrame = -1;
}

void PressOnAppPause::OnApplicationPause(bool paused) {
    if (!paused) return;
    auto* keys = GetComponent<KeyShortcut>();
    auto* button = GetComponent<engine::Button>();
    if (button && (!keys || keys->Ready())) button->Press();
}

bool KeyShortcut::Ready() const {
    auto* button = GetComponent<engine::Button>();
    if (!button || !button->IsInteractable()) return false;
    for (const auto& cover : blockedBy)
        if (cover && cover->activeInHierarchy()) return false;
    engine::CanvasGroup::State s = engine::CanvasGroup::Combined(gameObject());
    return s.blocksRaycasts && s.alpha > 0.05f;
}

void KeyShortcut::Update() {
    // While a keyboard focus is shown, Return and A press the focused button instead.
    const bool focusConfirms = FocusNavigator::Showing();
    auto pressed = [focusConfirms](const KeyShortcut& k) {
        for (engine::KeyCode key : k.keys)
            if (engine::Input::GetKeyDown(key) &&
                !(focusConfirms && key == engine::KeyCode::Return))
                return true;
        for (engine::GamepadButton pad : k.pads)
            if (engine::Input::GetGamepadButtonDown(pad) &&
                !(focusConfirms && pad == engine::GamepadButton::South))
                return true;
        return false;
    };
    if (!pressed(*this) || !Ready()) return;
    // Only the newest ready shortcut answers a key it shares with others.
    for (KeyShortcut* other : Live())
        if (other != this && other->enabledAt_ > enabledAt_ && other->Ready() && pressed(*other))
            return;
    // Pressed at most once per frame, whatever else the key opens.
    long long frame = engine::Time::frameCount();
    if (frame == lastPressFrame) return;
    lastPressFrame = frame;
    GetComponent<engine::Button>()->Press();
    // The screen the press uncovers must not answer the same press.
    for (engine::KeyCode key : keys) engine::Input::UseKeyDown(key);
    for (engine::GamepadButton pad : pads) engine::Input::UseGamepadButtonDown(pad);
}

}  // namespace game
