/*
 * Raises the profile's ramp record whenever the distance from origin, height left out, exceeds it.
 */
#include "game/session/RampDistanceRecord.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/profile/UserData.h"

namespace game {

void RampDistanceRecord::Update() {
    UserData* u = UserData::current.get();
    if (!u) return;
    const engine::Vec3 d = transform().position() - origin;
    const float ground = std::sqrt(d.x * d.x + d.z * d.z);
    // An infinite distance, once kept, could never be beaten.
    if (std::isfinite(ground) && ground > u->progressData.recordedHighestHeight)
        u->progressData.recordedHighestHeight = ground;
}

}  // namespace game
