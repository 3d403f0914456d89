/*
 * Scales the turn by frame time, keeping its rate independent of frame rate; with both flags set,
 * both turns apply.
 */
#include "game/ui/AutoRound.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void AutoRound::Update() {
    engine::Vec3 step = velocity * speed * engine::Time::deltaTime();
    if (isRound) transform().Rotate(step, engine::Transform::Space::Self);
    if (isRotate) transform().SetEulerAngles(transform().eulerAngles() + step);
}

}  // namespace game
