/*
 * Turns keyboard and gamepad input into calls on the customisation screen that is ready, once a
 * frame while the flow is open. Back is handled first and ends the frame. The other presses are
 * read into locals, marked as used, and offered to the hub, paint, decal and rim screens in that
 * order; the first ready one takes them. Held keys become steps scaled by frame time, which move
 * the colour picker or the ride height slider. When none of the four is ready, as during a fade,
 * the presses are used up without effect.
 */
#include "scenes/menu/CustomizeKeys.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "game/customize/ColorPicker.h"
#include "game/customize/CustomizeColorUIController.h"
#include "game/customize/CustomizeDecalUIController.h"
#include "game/customize/CustomizeFlow.h"
#include "game/customize/CustomizeRimUIController.h"
#include "game/customize/CustomizeUIController.h"
#include "game/customize/HChannelSlider.h"
#include "game/customize/SVChannelPicker.h"
#include "game/customize/SelectOptionPanel.h"
#include "game/ui/SimpleSlider.h"

namespace scenes::customize {

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

namespace {

bool Pressed(KeyCode a, KeyCode b, GamepadButton pad) {
    return Input::GetKeyDown(a) || Input::GetKeyDown(b) || Input::GetGamepadButtonDown(pad);
}
bool Held(KeyCode a, KeyCode b) {
    return Input::GetKey(a) || Input::GetKey(b);
}

// Open, and not fading out.
bool Ready(const game::CustomizeScreen* s) {
    // The canvas group is looked for on the screen's own object; a screen without one counts as
    // not ready.
    return s && s->IsActive() && s->gameObject().GetComponent<engine::CanvasGroup>() &&
           s->gameObject().GetComponent<engine::CanvasGroup>()->interactable;
}

}  // namespace

void CustomizeKeys::Nudge(game::ColorPicker& picker, float dh, float ds, float dv) {
    game::HChannelSlider* hue = picker.hChannel.Get();
    game::SVChannelPicker* sv = picker.svChannel.Get();
    // Both channels must be wired, even for a change of hue alone; otherwise the picker is left as
    // it was.
    if (!hue || !sv) return;
    if (dh != 0) {
        float h = hue->normalizedPositionX + dh;
        // 0.98 + 0.05 gives 1.03 and wraps to 0.03; 0.02 - 0.05 gives -0.03, whose floor is -1,
        // and wraps to 0.97.
        h -= std::floor(h);  // wraps around the bar
        hue->setNormalizedValue(h);
    }
    if (ds != 0 || dv != 0) {
        // Saturation is the x axis and value the y axis. Unlike hue, they stop at the edges.
        engine::Vec2 p = sv->pointerNormalizedPosition;
        sv->setNormalizedValue({engine::math::Clamp01(p.x + ds), engine::math::Clamp01(p.y + dv)});
    }
}

// Repaints the whole list, so the entry that lost the focus returns to the plain colour without
// being remembered.
void CustomizeKeys::ShowFocus() {
    for (size_t i = 0; i < hubEntries.size(); ++i)
        if (hubEntries[i])
            if (auto* img = hubEntries[i]->GetComponent<engine::Image>())
                img->color = static_cast<int>(i) == focus ? engine::Color::Bytes(58, 70, 104)
                                                          : engine::Color::Bytes(34, 42, 66);
}

void CustomizeKeys::Update() {
    // A closed flow returns before anything is used up, which leaves the presses to the other
    // screens.
    if (!flow || !flow->IsOpen()) return;
    if (Pressed(KeyCode::Escape, KeyCode::Backspace, GamepadButton::East) ||
        Input::GetGamepadButtonDown(GamepadButton::Back)) {
        flow->Back();
        // Leaving the hub shows the garage again in this frame: it must not take the press too.
        Input::UseKeyDown(KeyCode::Escape);
        Input::UseKeyDown(KeyCode::Backspace);
        Input::UseGamepadButtonDown(GamepadButton::East);
        Input::UseGamepadButtonDown(GamepadButton::Back);
        // A confirm pressed in the same frame as back is dropped, so it cannot reach a screen that
        // is being left.
        return;
    }
    // These must be read before the loops below use the presses up.
    const bool confirm = Pressed(KeyCode::Return, KeyCode::Space, GamepadButton::South);
    const bool left = Pressed(KeyCode::LeftArrow, KeyCode::Q, GamepadButton::DPadLeft);
    const bool right = Pressed(KeyCode::RightArrow, KeyCode::E, GamepadButton::DPadRight);
    const bool up = Pressed(KeyCode::UpArrow, KeyCode::W, GamepadButton::DPadUp);
    const bool down = Pressed(KeyCode::DownArrow, KeyCode::S, GamepadButton::DPadDown);
    // These screens move a focus of their own: the one of the other screens stays out.
    for (KeyCode k : {KeyCode::Return, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                      KeyCode::DownArrow})
        Input::UseKeyDown(k);
    for (GamepadButton b : {GamepadButton::South, GamepadButton::DPadLeft, GamepadButton::DPadRight,
                            GamepadButton::DPadUp, GamepadButton::DPadDown})
        Input::UseGamepadButtonDown(b);

    if (game::CustomizeUIController* hub = flow->hub.Get(); Ready(hub)) {
        const int n = static_cast<int>(hubEntries.size());
        // An empty list would make the remainders below divide by zero.
        if (n == 0) return;
        // Adding n - 1 steps back without going negative: with three entries, focus 0 becomes (0 +
        // 3 - 1) % 3 = 2.
        if (up || left) focus = (focus + n - 1) % n;
        if (down || right) focus = (focus + 1) % n;
        ShowFocus();
        if (confirm && hubEntries[focus]) hubEntries[focus]->Press();
        return;
    }
    // Held keys move the picker smoothly: a full turn of hue in about four seconds.
    const float dt = engine::Time::unscaledDeltaTime();
    // The difference of two bools is -1, 0 or 1, so opposite keys held together cancel out.
    const float hueStep =
        (Held(KeyCode::D, KeyCode::RightArrow) - Held(KeyCode::A, KeyCode::LeftArrow)) * 0.25f * dt;
    // Half the range a second: from one end to the other in two seconds.
    const float valueStep =
        (Held(KeyCode::W, KeyCode::UpArrow) - Held(KeyCode::S, KeyCode::DownArrow)) * 0.5f * dt;
    const float satStep = (Input::GetKey(KeyCode::X) - Input::GetKey(KeyCode::Z)) * 0.5f * dt;
    if (game::CustomizeColorUIController* paint = flow->colorScreen.Get(); Ready(paint)) {
        // With no key held the picker is not set again.
        if (paint->colorPicker && (hueStep || valueStep || satStep))
            Nudge(*paint->colorPicker, hueStep, satStep, valueStep);
        if (confirm) paint->Paint();
        return;
    }
    if (game::CustomizeDecalUIController* decal = flow->decalScreen.Get(); Ready(decal)) {
        if (decal->selectDecalPanel) {
            // `left` and `right` are not used here because they also answer to the arrow keys,
            // which turn the hue on this screen.
            if (Input::GetKeyDown(KeyCode::Q) || Input::GetGamepadButtonDown(GamepadButton::West))
                decal->selectDecalPanel->Prev();
            if (Input::GetKeyDown(KeyCode::E) || Input::GetGamepadButtonDown(GamepadButton::North))
                decal->selectDecalPanel->Next();
        }
        if (decal->colorPicker && (hueStep || valueStep || satStep))
            Nudge(*decal->colorPicker, hueStep, satStep, valueStep);
        if (confirm) decal->Paint();
        return;
    }
    if (game::CustomizeRimUIController* rim = flow->rimScreen.Get(); Ready(rim)) {
        if (rim->selectWheelPanel) {
            if (left) rim->selectWheelPanel->Prev();
            if (right) rim->selectWheelPanel->Next();
        }
        if (rim->selectTirePanel) {
            if (up) rim->selectTirePanel->Prev();
            if (down) rim->selectTirePanel->Next();
        }
        // Has its own rate, 0.8 of the range a second, so the full travel takes 1.25 seconds.
        const float lift = (Input::GetKey(KeyCode::X) - Input::GetKey(KeyCode::Z)) * 0.8f * dt;
        if (lift != 0 && rim->distanceSlider)
            rim->distanceSlider->SetNormalizedValue(
                engine::math::Clamp01(rim->distanceSlider->NormalizedValue() + lift));
        if (confirm) rim->Apply();
    }
}

}  // namespace scenes::customize
