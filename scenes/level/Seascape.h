#pragma once
// The world round a course: the sea with its swell and the islands on it, made in code from
// the level's id, so every level's skyline differs and stays the same between runs.
//
//   Ocean/Water     the sea, a polar grid round the course's middle, dense near it
//   Scenery/Islands the islands in one mesh: beaches, hills, cliffs, rock stacks, trees
//   Scenery/Surf    the foam round each island, drawn over the sea
#include <vector>

#include "engine/math/Math.h"
#include "game/session/LevelDefinition.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes::level {

// Where the course is, seen from above: the middle and the radius of its points.
struct CourseFootprint {
    engine::Vec2 centre{0};
    float radius = 0;
    std::vector<engine::Vec2> points;  // every spline point, the landing and the props
    // The horizontal distance from `p` to the nearest point.
    float Clearance(engine::Vec2 p) const;
};
CourseFootprint FootprintOf(const game::LevelDefinition& level);

void BuildSeascape(engine::GameObject& root, const game::LevelDefinition& level,
                   engine::Transform& ocean);

}  // namespace scenes::level
