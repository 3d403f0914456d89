#pragma once
// The four looks of the sky (0 clear day, 1 sunset, 2 night, 3 overcast) and what goes with
// each: the haze that fogs the distance in the sky's horizon colour, and the sea.
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

constexpr int kSkyLooks = 4;

// A "Sky" material. Its "_FogDensity" turns on distance fog for the cameras that draw it, in
// its "_GroundColor" (the haze at the horizon); its sun follows the scene's light.
MaterialPtr CreateSkyMaterial(int look);

// The sea: an "Ocean" material of `color`, with its ripples.
MaterialPtr CreateOceanMaterial(const Color& color);

// Tileable noise made in code, shared: cloud cover (grey, 256 x 256) and the sea's ripple
// normals (128 x 128).
TexturePtr CloudTexture();
TexturePtr RippleTexture();

}  // namespace engine
