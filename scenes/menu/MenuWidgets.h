#pragma once
// The building blocks of the menu screens, in the interface's house style: rounded plates,
// bold captions with a soft shadow, buttons that dip when pressed, currency pills.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAnimationBase.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

namespace game {
class UIAnimationCanvasGroup;
}

namespace scenes::menu {

namespace palette {
inline const engine::Color kNight = engine::Color::Bytes(16, 20, 34);
inline const engine::Color kCard = engine::Color::Bytes(32, 39, 58);
inline const engine::Color kCardLight = engine::Color::Bytes(48, 58, 84);
inline const engine::Color kCaption = engine::Color::Bytes(150, 164, 196);
inline const engine::Color kGreen = engine::Color::Bytes(46, 196, 120);
inline const engine::Color kBlue = engine::Color::Bytes(52, 140, 240);
inline const engine::Color kGold = engine::Color::Bytes(255, 196, 0);
inline const engine::Color kOrange = engine::Color::Bytes(255, 120, 40);
inline const engine::Color kRed = engine::Color::Bytes(240, 84, 84);
inline const engine::Color kPink = engine::Color::Bytes(236, 72, 153);
inline const engine::Color kCyan = engine::Color::Bytes(64, 200, 230);
}  // namespace palette

engine::GameObject* UiObject(const std::string& name, engine::Transform& parent);
// Fills the part of `parent` between two anchor points, inset by `pad` units.
engine::RectTransform* Box(const std::string& name, engine::Transform& parent, engine::Vec2 min,
                           engine::Vec2 max, float pad = 0);
// A fixed size at an anchor point of `parent`.
engine::RectTransform* At(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                          engine::Vec2 pos, engine::Vec2 size);
engine::Image* Fill(engine::RectTransform* r, const engine::Color& c,
                    const std::shared_ptr<engine::Sprite>& sprite = nullptr);
engine::Image* Plate(engine::RectTransform* r, const engine::Color& c);  // rounded
engine::Text* Write(engine::RectTransform* r, const std::string& s, int size,
                    const engine::Color& c = engine::Color::White(),
                    engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter);
// A rounded button with a bold label; `onClick` runs on a tap.
engine::Button* MakeButton(const std::string& name, engine::RectTransform* r,
                           const engine::Color& c, const std::string& label, int fontSize,
                           std::function<void()> onClick);
// A round icon badge with a glyph drawn as text ("$", "◆").
engine::RectTransform* Coin(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 pos, float size, bool diamond);
// A full-screen dark veil that swallows taps behind a popup.
engine::RectTransform* Veil(engine::Transform& parent, float alpha = 0.72f);
engine::CanvasGroup* Group(engine::GameObject& o);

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
