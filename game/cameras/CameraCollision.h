#pragma once
// Keeps the chase camera's pivot out of scenery: its trigger volume keeps what it overlaps,
// and the camera pulls the pivot in front of the nearest of them on the way from the car.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace game {

class CameraCollision : public engine::Component {
  public:
    float offset = 0.3f;
    int isOverlap = 0;                                       // not saved
    engine::Ref<engine::Collider> overlapCollider;           // the last to enter
    std::vector<engine::Ref<engine::Collider>> overlapping;  // not saved
    bool triggerExit = false;                                // not saved
    engine::Vec3 localPosition{0};
    float raycastLength = 0;

    void ResetState();
    void SetLocalPositionAndRotation(const engine::Vec3& p, const engine::Quat& r);
    void ExecuteOverlap(const engine::Vec3& targetPosition);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
