/*
 * Trigger events keep the list of overlapped colliders, and ExecuteOverlap casts a ray from the
 * target toward the pivot against each of them, then sets the pivot short of the nearest hit or
 * back at its rest position.
 */
#include "game/cameras/CameraCollision.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

void CameraCollision::ResetState() {
    isOverlap = 0;
    overlapping.clear();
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
    // Several pieces may overlap at once (a tube's inside, its rings and its outside).
    float nearest = raycastLength;
    bool blocked = false;
    // Each hit shortens the next ray, so the order of the list does not matter. Hits at 4 and 2.5
    // put the pivot 2.5 - 0.3 = 2.2 from the target.
    for (const auto& c : overlapping) {
        engine::RaycastHit hit;
        if (c && c->isActiveAndEnabled() && c->Raycast(targetPosition, dir, hit, nearest)) {
            nearest = hit.distance;
            blocked = true;
        }
    }
    if (blocked)
        transform().SetPosition(targetPosition + dir * (nearest - offset));
    else
        transform().SetLocalPosition(localPosition);
    // The flag earns one more call after the last collider leaves, which restores the rest
    // position.
    triggerExit = false;
}

void CameraCollision::OnTriggerEnter(engine::Collider& other) {
    overlapCollider = &other;
    overlapping.emplace_back(&other);
    isOverlap += 1;
}

void CameraCollision::OnTriggerExit(engine::Collider& other) {
    auto gone = [&](const engine::Ref<engine::Collider>& c) { return !c || c.Get() == &other; };
    overlapping.erase(std::remove_if(overlapping.begin(), overlapping.end(), gone),
                      overlapping.end());
    isOverlap -= 1;
    if (isOverlap <= 0) {
        isOverlap = 0;
        triggerExit = true;
    }
}

}  // namespace game
