/*
 * Lets the player step through the garage's cars and keeps the garage screen laid out for the
 * window's shape. Update turns arrow, pad and shoulder presses into a new selected car. LateUpdate
 * then reads that selection, scrolls the row to its tile if needed, and sets the positions of the
 * tiles, title, name, stats and actions again. The garage controller holds the selection the two
 * share.
 */
#include "scenes/menu/GarageLayout.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/GarageController.h"
#include "game/ui/FocusNavigator.h"

namespace scenes {

using engine::Vec2;

void GarageLayout::Update() {
    if (!garage || !garage->currentCarSelected) return;
    using engine::GamepadButton;
    using engine::Input;
    using engine::KeyCode;
    // With the keyboard focus on a button (Play, unlock, back), the arrows move the focus;
    // on the row of cars, or with no focus shown, left and right choose the car.
    engine::Button* focused = game::FocusNavigator::Get().focused();
    const bool onCars =
        focused && garage->tfCarUI && focused->transform().IsChildOf(garage->tfCarUI.Get());
    if (game::FocusNavigator::Showing() && !onCars) return;
    int step = 0;
    if (Input::GetKeyDown(KeyCode::LeftArrow) ||
        Input::GetGamepadButtonDown(GamepadButton::DPadLeft) ||
        Input::GetGamepadButtonDown(GamepadButton::LeftShoulder))
        step = -1;
    // Tested after the left side, so right wins when both are pressed in one frame.
    if (Input::GetKeyDown(KeyCode::RightArrow) ||
        Input::GetGamepadButtonDown(GamepadButton::DPadRight) ||
        Input::GetGamepadButtonDown(GamepadButton::RightShoulder))
        step = 1;
    int count = int(garage->listCars.size());
    int next = garage->currentCarSelected->index + step;
    // The row does not wrap: with five cars, right on index 4 gives 5 and nothing changes. The
    // press is still used up below.
    if (step != 0 && next >= 0 && next < count) garage->ShowSelectedCar(next);
    // Reads the selection again, as ShowSelectedCar may have changed it, and moves the focus on to
    // the new car's button.
    if (step != 0 && onCars && garage->currentCarSelected && garage->currentCarSelected->button)
        game::FocusNavigator::Get().Focus(garage->currentCarSelected->button.Get());
    if (step != 0) {
        // Left and right chose the car: the focus must not move as well.
        Input::UseKeyDown(KeyCode::LeftArrow);
        Input::UseKeyDown(KeyCode::RightArrow);
        Input::UseGamepadButtonDown(GamepadButton::DPadLeft);
        Input::UseGamepadButtonDown(GamepadButton::DPadRight);
    }
}

void GarageLayout::KeepShownTileInView() {
    if (!garage || !garage->currentCarSelected || !scroll || !content) return;
    int index = garage->currentCarSelected->index;
    // Acts only when the selection changes, so the player can scroll the row by hand without being
    // pulled back.
    if (index == lastShown_) return;
    lastShown_ = index;
    float view = scroll->ViewBounds().width, full = scroll->ContentBounds().width;
    // Nothing to scroll when the whole row fits. This also keeps the divisor full - view above
    // zero.
    if (view <= 0 || full <= view) return;
    float left = firstTileX + tileStep * float(index), right = left + tileStep;
    // The normalised position is a share of the hidden width. With a full width of 2000 and a view
    // of 800, 0.5 means the view starts at 600 and ends at 1400.
    float shownFrom = scroll->normalizedPosition().x * (full - view);
    if (left >= shownFrom && right <= shownFrom + view) return;
    // Moves just far enough, with firstTileX as margin. With a margin of 20, a step of 200 and the
    // widths above, tile 7 spans 1420 to 1620, so the target is 1620 - 800 + 20 = 840, or 0.7 of
    // the hidden 1200.
    float target = left < shownFrom ? left - firstTileX : right - view + firstTileX;
    // Ends any glide still running, which would carry the row away from the new position.
    scroll->StopMovement();
    scroll->SetNormalizedPosition({std::clamp(target / (full - view), 0.0f, 1.0f), 0});
}

void GarageLayout::LateUpdate() {
    KeepShownTileInView();
    if (content) {
        engine::Transform& c = content->transform();
        for (int i = 0; i < c.childCount(); ++i) {
            auto* r = c.GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
            if (!r) continue;
            r->anchorMin = r->anchorMax = {0, 0.5f};
            r->pivot = {0, 0.5f};
            // A tile's place comes from its child index, while the scrolling above uses the car's
            // index. The children must therefore stay in car order.
            r->anchoredPosition = {firstTileX + tileStep * float(i), 0};
        }
    }
    // The lower bound of 1 avoids dividing by zero while the window has no size.
    float aspect =
        float(std::max(1, engine::Screen::width)) / float(std::max(1, engine::Screen::height));
    portrait_ = aspect < 1.0f;
    // Upright, the balance strip takes the top right corner over the middle: the title and the
    // car's name go below it.
    const float drop = portrait_ ? -96.0f : 0.0f;
    // Upright, the title moves from -44 to -140 and the car's name from -102 to -198.
    if (title) title->anchoredPosition = {0, -44 + drop};
    if (carName) carName->anchoredPosition = {0, -102 + drop};
    if (stats) {
        // Each branch sets anchors, pivot and position together, so turning the window leaves
        // nothing over from the other layout.
        if (portrait_) {
            stats->anchorMin = stats->anchorMax = {0.5f, 1};
            stats->pivot = {0.5f, 1};
            stats->anchoredPosition = {0, -200 + drop};
        } else {
            stats->anchorMin = stats->anchorMax = {0, 1};
            stats->pivot = {0, 1};
            stats->anchoredPosition = {40, -180};
        }
    }
    if (actions) {
        if (portrait_) {
            actions->anchorMin = actions->anchorMax = {0.5f, 0};
            actions->pivot = {0.5f, 0};
            actions->anchoredPosition = {190, 250};
        } else {
            actions->anchorMin = actions->anchorMax = {1, 0};
            actions->pivot = {1, 0};
            actions->anchoredPosition = {-40, 250};
        }
    }
}

}  // namespace scenes
