/*
 * Keeps menu elements in step with state held elsewhere: a cover's alpha, the screen size and the
 * player's car list. Each behaviour reads its source in LateUpdate and writes to components on its
 * own object. Two of them work through a CanvasGroup, so the object stays active and goes on
 * updating.
 */
#include "scenes/menu/MenuHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/GarageController.h"
#include "game/profile/UserData.h"

namespace scenes {

void CoverInputGate::LateUpdate() {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group || !cover) return;
    group->blocksRaycasts = cover->color.a > 0.01f;
}

void BannerClearance::LateUpdate() {
    // Set scaler, margin and insetBottom before the first pass; later changes wait for a new
    // screen size.
    if (engine::Screen::width == width_ && engine::Screen::height == height_) return;
    width_ = engine::Screen::width;
    height_ = engine::Screen::height;
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !scaler) return;
    const engine::Vec2 screen{float(width_), float(height_)};
    float banner =
        std::sqrt(screen.x / 1920 * (screen.y / 1080));  // the ad canvas matches half-way
    float mine = scaler->ComputeScale(screen);
    // With both scales at 1 and margin 16, lift is 135 * 1 / 1 + 16 = 151.
    float lift = kBannerHeight * banner / (mine > 0 ? mine : 1) + margin;
    if (insetBottom) {
        // With a centred pivot, shrinking by lift and rising by half of it leaves the top edge in
        // place.
        rect->sizeDelta.y = -lift;
        rect->anchoredPosition.y = lift * 0.5f;
    } else {
        rect->anchoredPosition.y = lift;
    }
}

namespace menu {

void ShowForOwnedCar::LateUpdate() {
    // Stays false, and the button hidden, until garage, selection and profile all exist.
    bool owned = false;
    if (garage && garage->currentCarSelected && game::UserData::current) {
        const auto& ids = game::UserData::current->carData.carIds;
        owned = std::find(ids.begin(), ids.end(), garage->currentCarSelected->id) != ids.end();
    }
    // Hidden by its graphics and taps, not by switching off, so this keeps running.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = owned ? 1.0f : 0.0f;
        group->interactable = group->blocksRaycasts = owned;
    }
}

}  // namespace menu

}  // namespace scenes
