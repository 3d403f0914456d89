#pragma once
// The garage's showroom: a closed studio around the turntable. A cyclorama wall curves out of
// the floor and into the ceiling, so no edge, horizon or outside world shows from any orbit
// angle the garage camera allows; its gradient is lit from behind the car as the default view
// looks at it. A round softbox and a ring light on the ceiling and two lines of light round the
// wall are the studio's lamps.
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace scenes::menu {

// Inner radius of the flat floor and the height of the ceiling, in metres.
inline constexpr float kShowroomFloorRadius = 11;
inline constexpr float kShowroomCeiling = 10;

// Builds the room at `at` (the turntable's centre on the floor).
engine::GameObject* BuildShowroomStage(const engine::Vec3& at);

// The cyclorama: floor, coves, wall and ceiling as one inward-facing shell of revolution, with
// vertex colours (exposed for tests of its closure).
engine::Mesh CycloramaMesh(int segments = 48);

}  // namespace scenes::menu
