#pragma once
// The target marked from across the level: two striped masts rising from the sea behind it,
// on the side away from the course, carry a chequered banner high over it and a lamp on each
// that the haze does not swallow. Looks only: nothing collides with them, and they stand outside
// the target's kerb, so a car that comes in long meets the kerb first.
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes::level {

// Under `platform` (the target's object, its top at y 0): `radius` is the target's, and
// `approach` the horizontal direction the course comes in along, in the platform's frame,
// `seaDepth` how far below the top the sea is and `startHeight` how far above it the start
// is: the lamps stand higher than the start, so a course that starts high and dives does not
// hide them behind its first slope.
engine::GameObject* BuildFinishBeacon(engine::Transform& platform, float radius,
                                      const engine::Vec3& approach, float seaDepth,
                                      float startHeight);

}  // namespace scenes::level
