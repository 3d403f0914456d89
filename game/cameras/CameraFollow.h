#pragma once
// A generic smoothed follower with a fixed offset; with `isLook` set it turns toward the target
// instead.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace game {

class CameraFollow : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    float smoothing = 5;
    engine::Vec3 offset{0};
    bool isLook = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

// Marker component of cameras with per-layer culling distances; it has no behaviour.
class CameraCullingDistances : public engine::Component {};

}  // namespace game
