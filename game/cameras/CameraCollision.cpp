#include "game/cameras/CameraCollision.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

void CameraCollision::ResetState() {
    isOverlap = 0;
    triggerExit = false;
}

void CameraCollision::SetLocalPositionAndRotation(const engine::Vec3& p, const engine::Quat& r) {
    localPosition = p;
    raycastLength = glm::length(p);
    transform().SetLocalPosition(p);
    transform().SetLocalRotation(r);
}

void CameraCollision::ExecuteOverlap(const engine::Vec3& targetPosition) {
    engine::Vec3 dir = engine::math::Normalized(transform().position() - targetPosition);
    engine::RaycastHit hit;
    if (overlapCollider && overlapCollider->Raycast(targetPosition, dir, hit, raycastLength))
        transform().SetPosition(hit.point - dir * offset);
    else
        transform().SetLocalPosition(localPosition);
    triggerExit = false;
}

void CameraCollision::OnTriggerEnter(engine::Collider& other) {
    overlapCollider = &other;
    isOverlap += 1;
}

void CameraCollision::OnTriggerExit(engine::Collider&) {
    isOverlap -= 1;
    if (isOverlap <= 0) {
        isOverlap = 0;
        triggerExit = true;
    }
}

}  // namespace game
