#pragma once
// Pictures for the level entries and mode frames, drawn in code: a sky, hills and the course's
// ribbon of road, each level in its own colours and with its own bends.
#include <vector>

#include "engine/render/Texture.h"

namespace scenes::menu {

std::vector<engine::SpritePtr> LevelThumbnails(int count, float hueOffset, unsigned seed);

}  // namespace scenes::menu
