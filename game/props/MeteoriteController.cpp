/*
 * Shoves its body down once at start, then routes solid and trigger contacts alike to Hit, which
 * switches the object off.
 */
#include "game/props/MeteoriteController.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

using namespace engine;

void MeteoriteController::Start() {
    rb = GetComponent<Rigidbody>();
    // One step of a hard shove downwards, whatever the rock weighs.
    if (rb) rb->AddForce(Vec3(0, -1000, 0), ForceMode::Acceleration);
}

void MeteoriteController::OnCollisionEnter(const Collision& collision) {
    if (collision.collider) Hit(*collision.collider);
}

void MeteoriteController::OnTriggerEnter(Collider& other) { Hit(other); }

// Whatever is touched ends the rock; the Player tag decides only whether a line is logged.
void MeteoriteController::Hit(Collider& other) {
    if (other.CompareTag("Player")) Log::Info("Hit " + other.name());
    if (rb) rb->SetUseGravity(true);
    gameObject().SetActive(false);
}

}  // namespace game
