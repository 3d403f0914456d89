/*
 * Looks up the player's car once, at start, then copies its position but not its rotation on each
 * update.
 */
#include "game/props/FollowTarget.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleSystem.h"

namespace game {

using namespace engine;

void FollowTarget::Start() {
    GameObject* car = VehicleSystem::Current().playerObject();
    target = car ? &car->transform() : nullptr;
}

void FollowTarget::Update() {
    if (target) transform().SetPosition(target->position());
}

}  // namespace game
