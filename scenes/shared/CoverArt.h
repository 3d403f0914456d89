#pragma once
// Artwork of the loading cover, drawn in code.
#include "engine/render/Texture.h"

namespace scenes {

engine::SpritePtr CoverBackdropSprite();  // deep blue to violet, with a horizon glow
engine::SpritePtr CoverSpinnerSprite();   // a ring with a bright head
engine::SpritePtr TitleBannerSprite();    // a slanted, rounded band behind the title
// One colour baked into the sprite, for plates whose tint the cover overrides.
engine::SpritePtr SolidSprite(const engine::Color& color);

}  // namespace scenes
