/*
 * Finds points along a line by distance.
 */
#pragma once
#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    // Nothing normalizes direction here; length 2 would double the distance.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
