#include "game/props/ExplosionController.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using namespace engine;

void ExplosionController::Blast() {
    Vec3 at = transform().position();
    // Every body touched is pushed once, however many of its colliders are in reach (the car
    // has two); the push measures from its collider nearest the blast.
    std::vector<Rigidbody*> pushed;
    for (Collider* c : Physics::OverlapSphere(at, radius)) {
        Rigidbody* body = c->attachedRigidbody();
        if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
        pushed.push_back(body);
        body->AddExplosionForce(power, at, radius, 3.0f, ForceMode::Force);
    }
}

}  // namespace game
