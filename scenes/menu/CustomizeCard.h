#pragma once
// The card every customisation screen is drawn on: a plate beside the car (right of it on a
// wide window, under it on a tall one) that rises and fades in, with a title and back button.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/ui/UIAnimationBase.h"
#include "game/ui/kit/KitButton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {
class CustomizeScreen;
class UIAnimationCanvasGroup;
}  // namespace game

namespace scenes::customize {

// The customisation screens' buttons: flat plates with light text and a soft press.
game::kit::ButtonStyle CustomizeStyle(const engine::Color& face);

// Puts the card beside or under the car as the window's shape asks, every frame; under the
// car it is scaled up to use the window's width.
class CardLayout : public engine::Component {
  public:
    engine::Vec2 landscapeSize{460, 660};
    engine::Vec2 portraitSize{640, 660};
    float margin = 28;
    // The share of an upright window's height the card may take, the car keeping the rest.
    float portraitShare = 0.52f;
    // The screen's balance strip, grown with the card.
    engine::Ref<engine::RectTransform> balances;
    void LateUpdate() override;
    // The last layout chosen (for tests and for the camera framing).
    bool portrait = false;
};

struct Card {
    engine::GameObject* screen = nullptr;  // fills the canvas; carries the screen component
    engine::Transform* sheet = nullptr;    // the plate the content sits on
    engine::CanvasGroup* group = nullptr;
    game::UIAnimationCanvasGroup* fadeOut = nullptr;
    game::UIAnimationList showAnimations;
};

Card MakeCard(engine::Transform& canvas, const std::string& name, const std::string& title);
// Hooks the screen to its card: animations, fade, blocker and the back button.
void Attach(game::CustomizeScreen& screen, Card& card, engine::GameObject* blocker);

}  // namespace scenes::customize
