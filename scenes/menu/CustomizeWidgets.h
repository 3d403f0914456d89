#pragma once
// Building blocks of the customisation screens: plates, captions, buttons and the artwork
// they use, in the garage's house style (deep navy cards, gold headings).
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace scenes::customize {

namespace palette {
inline constexpr engine::Color kCard = engine::Color::Bytes(20, 26, 44, 238);
inline constexpr engine::Color kInset = engine::Color::Bytes(34, 42, 66, 255);
inline constexpr engine::Color kGold = engine::Color::Bytes(255, 196, 0);
inline constexpr engine::Color kText = engine::Color::Bytes(226, 232, 244);
inline constexpr engine::Color kMuted = engine::Color::Bytes(150, 160, 186);
inline constexpr engine::Color kBuy = engine::Color::Bytes(76, 196, 96);
}  // namespace palette

// An element centred on `at` (anchor point 0..1 of the parent) with a size in canvas units.
engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vec2 at,
                               engine::Vec2 size, engine::Vec2 offset = engine::Vec2(0));
engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent);
engine::Image* Plate(engine::RectTransform* rt, const engine::Color& color,
                     const engine::SpritePtr& sprite = nullptr);
engine::Text* Caption(engine::Transform* parent, const std::string& text, int size, engine::Vec2 at,
                      engine::Vec2 box, const engine::Color& color,
                      engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter,
                      bool bold = false);
// A tappable plate with a caption; presses play the click sound and shrink the button.
engine::GameObject* Button(const std::string& name, engine::Transform* parent, engine::Vec2 at,
                           engine::Vec2 size, const engine::Color& color, const std::string& text,
                           int fontSize, std::function<void()> onClick);

// The buy button at the foot of a card: what it does on the left, the price on a chip at the
// right. Returns the price label.
engine::Text* BuyButton(engine::Transform* sheet, const std::string& label,
                        std::function<void()> onClick);

// Artwork drawn in code.
engine::SpritePtr RainbowSprite();       // hue 0 at the left to 360 at the right
engine::SpritePtr PaletteSprite();       // a ring of colour dabs, for the paint entry
engine::SpritePtr WheelIconSprite();     // a white rim with spokes, for the spinning selector icon
engine::SpritePtr ArrowSprite(bool up);  // a chevron pointing up or down
engine::SpritePtr CheckerSprite();       // a grey checkerboard behind decal thumbnails
engine::SpritePtr CashSprite();          // a green note with a white dollar sign
engine::SpritePtr ToSprite(const engine::TexturePtr& texture);

}  // namespace scenes::customize
