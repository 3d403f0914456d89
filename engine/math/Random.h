#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

// The engine's shared random source. Integer ranges exclude their maximum; float ranges
// include both ends.
class Random {
  public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Vec2 InsideUnitCircle();
};

}  // namespace engine
