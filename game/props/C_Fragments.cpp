/*
 * Puts its body to sleep on creation and wakes it on a contact of at least 0.05 relative speed
 * from outside the Fragment layer.
 */
#include "game/props/C_Fragments.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

namespace game {

using namespace engine;

void C_Fragments::Awake() {
    rigid = GetComponent<Rigidbody>();
    if (rigid) rigid->Sleep();
}

void C_Fragments::OnCollisionEnter(const Collision& collision) {
    if (!rigid || glm::length(collision.relativeVelocity) < 0.05f) return;
    // Pieces knocking each other never wake the pile.
    static const int fragmentLayer = LayerMask::NameToLayer("Fragment");
    if (collision.gameObject() && collision.gameObject()->layer == fragmentLayer) return;
    // A kinematic body ignores forces, so this is cleared before waking.
    rigid->SetKinematic(false);
    rigid->WakeUp();
}

}  // namespace game
