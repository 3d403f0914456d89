#pragma once
// Sprites live beside textures.
#include "engine/render/Texture.h"
