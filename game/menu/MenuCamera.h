#pragma once
// What the menu asks of the camera that moves between the home view and the garage view: place
// it, turn it and read where it is. The garage's orbit camera answers these; the menu only
// knows this face of it, so the two can be built and tested apart.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class MenuCamera : public engine::Component {
public:
    virtual void SetCameraLocalPosition(const engine::Vec3& targetPosition, float tweenDuration) = 0;
    virtual void SetRotation(float pitch, float yaw, float tweenDuration) = 0;
    virtual void SetTransform(const engine::Vec3& localPosition, float pitch, float yaw,
                              float tweenDuration) = 0;
    virtual engine::Vec3 GetCameraLocalPos() const = 0;
    // Current (pitch, yaw) in degrees.
    virtual engine::Vec2 GetCameraPitchYawRotation() const = 0;
};

// What the menu asks of the garage screen. The scene that builds the garage fills these in;
// unset hooks do nothing (and the shown car is index 0).
struct MenuGarageHooks {
    std::function<int()> shownCarIndex;          // index of the car frame on show
    std::function<void(bool)> setReadyVisible;   // the garage's Ready control
    std::function<void(int)> unlockCarExternal;  // mark a roster tile unlocked at once
};

}  // namespace game
