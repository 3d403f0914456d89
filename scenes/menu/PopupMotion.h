#pragma once
// How a menu popup opens and closes, shared by the daily reward and the shop.
#include "engine/math/Math.h"
#include "game/ui/UIAnimationBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {
class UIAnimationCanvasGroup;
}

namespace scenes::menu {

// How a menu popup opens and closes: it fades in while `panel` slides from `offset` into place,
// and fades out; input is blocked half a second opening and a quarter closing, by a
// transparent blocker laid over `area` (inactive until a screen raises it).
struct PopupMotion {
    game::UIAnimationList show;
    game::UIAnimationCanvasGroup* fadeOut = nullptr;
    engine::GameObject* blocker = nullptr;
};
PopupMotion MakePopupMotion(engine::GameObject& root, engine::CanvasGroup* group,
                            engine::RectTransform* panel, engine::Vec2 offset,
                            engine::Transform& area);

}  // namespace scenes::menu
