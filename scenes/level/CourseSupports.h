#pragma once
// What the course stands on: a column (or two under a wide road) with a cross-head under the
// road every few dozen metres, down to a footing in the sea, and a column under the target and
// each platform. Made from the splines as built, so a reworked course gets its supports without
// placing any. They are looks only: nothing collides with them.
//
// A support is left out where its column would pass through another part of the course or a
// prop below it (a road crossing under another), and where the road is too steep or too close
// to the sea to need one.
#include <vector>

#include "engine/math/Math.h"
#include "game/session/LevelDefinition.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes::level {

struct SupportColumn {
    engine::Vec2 at{0};  // where it stands (x, z)
    float top = 0;       // where it meets the cross-head or what it holds up
};

struct SupportSite {
    engine::Vec3 top{0};  // the middle of the underside it holds up (level space)
    float bottom = 0;     // where the footing ends, below the sea
    // The cross-head's frame: across the road and up from it, tilted with a banked road.
    engine::Vec3 across{1, 0, 0};
    engine::Vec3 up{0, 1, 0};
    float width = 0;              // of the cross-head; 0: a round column alone
    int spline = -1, piece = -1;  // what it holds up; -1 for the target and platforms
    std::vector<SupportColumn> columns;
    float columnRadius = 1.3f;
};

// The sites under the course built under `course` (the "Course" object of BuildLevel).
std::vector<SupportSite> PlanSupports(engine::Transform& course,
                                      const game::LevelDefinition& level);

// Builds "Supports" under `course`: one mesh for every site.
engine::GameObject* BuildSupports(engine::Transform& course, const game::LevelDefinition& level);

}  // namespace scenes::level
