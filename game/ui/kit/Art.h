#pragma once
// The interface's artwork drawn in code, made once and shared by every screen.
#include "engine/render/Texture.h"

namespace game::kit {

const engine::SpritePtr& StarSprite();  // white, so grey and gold stars are tints of one picture
const engine::SpritePtr& CoinSprite();
const engine::SpritePtr& GemSprite();
const engine::SpritePtr& GlowSprite();   // a soft round glow for titles and badges
engine::SpritePtr RainbowSprite();       // hue 0 at the left to 360 at the right
engine::SpritePtr PaletteSprite();       // a ring of colour dabs, for the paint entry
engine::SpritePtr WheelIconSprite();     // a white rim with spokes, for the spinning selector icon
engine::SpritePtr ArrowSprite(bool up);  // a chevron pointing up or down
engine::SpritePtr CheckerSprite();       // a grey checkerboard behind decal thumbnails
engine::SpritePtr CashSprite();          // a green note with a white dollar sign
engine::SpritePtr ToSprite(const engine::TexturePtr& texture);

}  // namespace game::kit
