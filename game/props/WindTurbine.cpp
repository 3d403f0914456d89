/*
 * Turns the blade body about the forward axis as it was in Awake, by one rotation worked out there
 * and applied each fixed step.
 */
#include "game/props/WindTurbine.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"

namespace game {

using namespace engine;

void WindTurbine::Awake() {
    startAngle = Random::Range(0.0f, 360.0f);
    Vec3 axis = transform().forward();
    if (bladeRigidbody)
        bladeRigidbody->MoveRotation(math::AngleAxis(startAngle, axis) *
                                     bladeRigidbody->rotation());
    // At 30 degrees a second and a 0.02 s step, 0.6 degrees.
    perStep_ = math::AngleAxis(speed * Time::fixedDeltaTime(), axis);
}

void WindTurbine::FixedUpdate() {
    if (bladeRigidbody) bladeRigidbody->MoveRotation(perStep_ * bladeRigidbody->transform().rotation());
}

}  // namespace game
