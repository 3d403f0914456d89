#pragma once
// The kit's one button, built from a style: its face, the lip under it, the click it plays, the
// key that presses it and the look it takes when keyboard or controller focus is on it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game::kit {

// Which key presses the button: none, the screen's main action (Return, a controller's South
// button) or its way back (Escape, East).
enum class Shortcut { None, Confirm, Back };

// How a focused button shows it: a frame around the face, `outset` units outside it.
struct FocusStyle {
    engine::Color ring = engine::Color::White();
    float outset = 10;
};

struct ButtonStyle {
    engine::Color face = engine::Color::White();
    engine::SpritePtr faceSprite;  // the face's picture; a rounded plate when not set
    engine::Color text = engine::Color::White();
    float lip = 0;       // depth of the darker lip under the face, in canvas units; 0 is flat
    bool shine = false;  // a light band over the upper half of the face
    float pressScale = 0.93f;
    bool clickSound = true;
    Shortcut shortcut = Shortcut::None;
    FocusStyle focus;
    bool wrap = false;     // the label wraps inside the face instead of running past it
    float labelInset = 0;  // the label's box inside the face
    float shadowAlpha = 0.45f;
    engine::Vec2 shadowOffset{2, -3};

    // The screens' button: a lip, a shine and a firm press.
    static ButtonStyle Raised(const engine::Color& face);
    // The menu's button: a flat rounded plate whose label wraps.
    static ButtonStyle Flat(const engine::Color& face);

    ButtonStyle& Keys(Shortcut s) {
        shortcut = s;
        return *this;
    }
    ButtonStyle& Ink(const engine::Color& c) {
        text = c;
        return *this;
    }
    ButtonStyle& Silent() {
        clickSound = false;
        return *this;
    }
};

// Makes `r` a button in `style` with a child "Label" (none when `label` is empty); a press plays
// the click (when the style asks for it) and then runs `onClick`.
engine::Button* MakeButton(const std::string& name, engine::RectTransform* r,
                           const ButtonStyle& style, const std::string& label, int fontSize,
                           std::function<void()> onClick);
// The same at a fixed size centred at `position` from an anchor point of the parent.
engine::Button* MakeButton(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, const ButtonStyle& style,
                           const std::string& label, int fontSize, std::function<void()> onClick);

// The interface click on every press of `button`, for buttons made without the kit's plate.
void AddClickSound(engine::Button& button);

// Gives a button its "Label" child in the style's text look; for a button made without a
// label whose text is filled in later.
engine::Text* ButtonLabel(engine::Button& button, const ButtonStyle& style, const std::string& text,
                          int fontSize);

// On every kit button: shows the style's focus ring while focus is on the button. Focus
// navigation moves it between the buttons that are `Live()` (enabled, in the order shown).
class FocusLook : public engine::Component {
  public:
    FocusStyle style;
    engine::Ref<engine::GameObject> ring;

    void SetFocused(bool on);
    bool focused() const { return focused_; }
    engine::Button* button() const;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<FocusLook*>& Live();

  private:
    bool focused_ = false;
};

}  // namespace game::kit
