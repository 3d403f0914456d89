/*
 * Multiplying by the frame's time keeps the speed independent of frame rate.
 */
#include "game/ui/SpinZ.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void SpinZ::Update() {
    transform().Rotate(engine::Vec3(0, 0, 1), degreesPerSecond * engine::Time::deltaTime());
}

}  // namespace game
