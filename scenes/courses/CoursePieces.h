#pragma once
// Templates of the course pieces, built the way a level builder does: objects, generators and
// authored values first, then each component's edit hook. Every road piece is extruded along a
// stretch [from, to] of the spline on `spline`'s object.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/spline/Spline.h"

namespace scenes::courses {

struct Stretch {
    double from = 0;
    double to = 1;
};

// The walls drop to `baseHeight` (in the spline's space), the ground under the road.
engine::GameObject* AsphaltWallRoad(engine::Transform& spline, Stretch s, int count,
                                    float baseHeight);
engine::GameObject* AsphaltSurfaceRoad(engine::Transform& spline, Stretch s, int count);
engine::GameObject* DotRoad(engine::Transform& spline, Stretch s, int count);
engine::GameObject* GutterRoad(engine::Transform& spline, Stretch s, int count);
engine::GameObject* MetalRainbowRoad(engine::Transform& spline, Stretch s, int count);
engine::GameObject* TubeWithRings(engine::Transform& spline, Stretch s, int count, int rings);

engine::GameObject* MetalPlatform(engine::Transform* parent);
engine::GameObject* TargetPlatform(engine::Transform* parent);
engine::GameObject* Arrow(engine::Transform* parent, engine::Color a, engine::Color b);

}  // namespace scenes::courses
