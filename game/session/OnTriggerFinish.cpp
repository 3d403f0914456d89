/*
 * Reacts to the player's car entering by raising its body's mass and giving its mesh colliders one
 * shared friction material.
 */
#include "game/session/OnTriggerFinish.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void OnTriggerFinish::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    engine::Log::Info("finish");
    // The body is looked for on the parent of the tagged collider's object.
    engine::GameObject* car = other.gameObject().ParentObject();
    if (!car) return;
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetMass(kFinishMass);
    for (auto* mesh : car->GetComponentsInChildren<engine::MeshCollider>(true))
        mesh->SetSharedMaterial(matMaxFriction);
}

}  // namespace game
