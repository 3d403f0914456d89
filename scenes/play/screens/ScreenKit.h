#pragma once
// The building blocks of the in-play screens: the palette, laid-out boxes, plates, labels and
// buttons in the house style, the artwork drawn in code (stars, coins, gems), and the small
// behaviours the screens share: a pop-in on opening, a layout that follows the window's
// orientation, and keyboard shortcuts for the buttons.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {
class SimpleSlider;
}

namespace scenes::screens {

// Palette.
inline const engine::Color kInk = engine::Color::Bytes(14, 18, 34);
inline const engine::Color kCard = engine::Color::Bytes(30, 37, 62);
inline const engine::Color kCardEdge = engine::Color::Bytes(88, 104, 160);
inline const engine::Color kMuted = engine::Color::Bytes(150, 164, 200);
inline const engine::Color kGreen = engine::Color::Bytes(46, 196, 120);
inline const engine::Color kBlue = engine::Color::Bytes(52, 140, 240);
inline const engine::Color kGold = engine::Color::Bytes(255, 206, 84);
inline const engine::Color kOrange = engine::Color::Bytes(255, 140, 50);
inline const engine::Color kRed = engine::Color::Bytes(236, 72, 72);
inline const engine::Color kSteel = engine::Color::Bytes(92, 102, 130);
inline const engine::Color kDim = engine::Color(0.02f, 0.03f, 0.08f, 0.78f);

// Layout: the screens are drawn on a 1920 x 1080 reference blended half by width and half by
// height, so their content keeps inside a central square of about 940 units on every shape.
inline constexpr float kSafe = 940;

engine::GameObject* UiObject(const std::string& name, engine::Transform& parent);
// Fills the part of the parent between two anchor points, inset by `pad`.
engine::RectTransform* Box(const std::string& name, engine::Transform& parent, engine::Vec2 min,
                           engine::Vec2 max, float pad = 0);
// A fixed size at an anchor point of the parent.
engine::RectTransform* At(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size);
engine::RectTransform* Stretch(const std::string& name, engine::Transform& parent);

engine::Image* Fill(engine::RectTransform* r, const engine::Color& color,
                    const engine::SpritePtr& sprite = nullptr);
// A rounded plate with a thin lighter frame.
engine::Image* Plate(engine::RectTransform* r, const engine::Color& color,
                     const engine::Color& edge = kCardEdge);
engine::Text* Write(engine::RectTransform* r, const std::string& text, int size,
                    const engine::Color& color = engine::Color::White(),
                    engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter,
                    bool bold = true);
engine::Text* Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    int size, const engine::Color& color = engine::Color::White());
// A full-screen backdrop that takes the taps meant for what is behind it.
engine::Image* Backdrop(engine::Transform& parent, const engine::Color& color,
                        const std::string& name = "Backdrop");
// A full-screen, invisible input blocker, inactive until a screen raises it.
engine::GameObject* Blocker(engine::Transform& parent);

// A rounded button that shrinks while held and runs `onClick`; its label is a child "Label".
engine::Button* MakeButton(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, const engine::Color& color,
                           const std::string& label, int fontSize, std::function<void()> onClick);
// A slider track with its filled bar and a round knob, `width` long, centred at `position` of
// its parent; the slider reports 0..1 (the caller keeps the bar's fill in step).
struct SliderParts {
    game::SimpleSlider* slider = nullptr;
    engine::Image* bar = nullptr;
};
SliderParts SliderTrack(engine::Transform& parent, engine::Vec2 position, float width);

// The small "AD" tag of a rewarded offer, in a corner of a button.
void AdBadge(engine::Transform& button);

// Artwork, drawn once and shared.
const engine::SpritePtr& StarSprite();
const engine::SpritePtr& CoinSprite();
const engine::SpritePtr& GemSprite();
const engine::SpritePtr& GlowSprite();  // a soft round glow for titles and badges

// Pops its object in each time it is enabled: fades its canvas group from 0 and grows from
// `fromScale`, with a slight overshoot. `realTime` keeps it moving while the game is paused.
class PopIn : public engine::Component {
  public:
    float duration = 0.32f;
    float fromScale = 0.86f;
    bool realTime = false;
    void OnEnable() override;
};

// Places an element one way on landscape windows and another on portrait ones; applied when
// the orientation changes, so tweens that move the element in between are left alone.
class OrientationLayout : public engine::Component {
  public:
    struct Place {
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::Vec2 position{0};
    };
    Place landscape;
    Place portrait;
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    static bool IsPortrait();

  private:
    void Apply();
    int applied_ = -1;
};

// Keyboard and controller shortcuts for a button: the newest shown button with a shortcut takes
// the key, so the top-most screen answers. A button under a raised blocker, faded out or not
// interactable does not answer.
class KeyShortcut : public engine::Component {
  public:
    // Close, later and the like: Escape and a controller's East button.
    void UseForBack() {
        keys = {engine::KeyCode::Escape};
        pads = {engine::GamepadButton::East};
    }
    std::vector<engine::KeyCode> keys{engine::KeyCode::Return};
    std::vector<engine::GamepadButton> pads{engine::GamepadButton::South};
    // Screens that cover this button: while one is shown the shortcut does not answer.
    std::vector<engine::Ref<engine::GameObject>> blockedBy;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The button could take a press now: interactable, shown and not covered.
    bool Ready() const;

  private:
    long long enabledAt_ = 0;
};

// On a pause button: when the window loses focus or is minimised, the button is pressed as
// its key would press it (so not while a screen covers it), and play waits on the pause screen.
class PressOnAppPause : public engine::Component {
  public:
    void OnApplicationPause(bool paused) override;
};

}  // namespace scenes::screens
