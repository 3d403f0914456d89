#include "game/props/ExplosionController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using namespace engine;

void ExplosionController::Blast() {
    Vec3 at = transform().position();
    for (Collider* c : Physics::OverlapSphere(at, radius))
        if (Rigidbody* body = c->attachedRigidbody())
            body->AddExplosionForce(power, at, radius, 3.0f, ForceMode::Force);
}

}  // namespace game
