#pragma once
// The shared materials and generated textures of the course pieces: one material per kind of
// piece, coloured per piece through property blocks.
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace scenes::courses {

struct CourseLook {
    engine::MaterialPtr asphalt, dots, edge, wall, cap, metal, tube, tubeInner, ring, bar, gutter,
        platform;
    engine::MaterialPtr targetTop, targetSide, arrow, marker;
    // The walls' light coping.
    engine::MaterialPtr coping;
    // The colour of the lines painted on asphalt (the surface's colour B).
    engine::Color paint;
    engine::TexturePtr metalNormal, gutterMask;
};

const CourseLook& Look();

}  // namespace scenes::courses
