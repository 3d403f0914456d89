/*
 * A contact counts only with a collider tagged Vehicle and a relative speed strictly above the
 * threshold; missing pieces or sound are simply skipped.
 */
#include "game/props/BreakableObstacle.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

using namespace engine;

void BreakableObstacle::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.collider->CompareTag("Vehicle")) return;
    if (!(glm::length(collision.relativeVelocity) > relativeSpeedThreshold)) return;
    gameObject().SetActive(false);
    if (pieceContainer) pieceContainer->SetActive(true);
    if (sfx) sfx->Play();
}

}  // namespace game
