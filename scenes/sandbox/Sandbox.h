#pragma once
// The driving sandbox: flat ground, a ramp, a breakable wall, loose fragments, a meteorite, a
// turbine, a blast mine and the car. The benchmark steps the same world.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class CarController;
}

namespace scenes::sandbox {

struct SandboxWorld {
    engine::CarController* car = nullptr;
    int props = 0;  // bodies besides the car's at the start
};

// Trails the player car from behind and above, easing toward its place each frame (the
// showcase scenes' camera; the play scene has its chase camera).
class TrailCamera : public engine::Component {
  public:
    float distance = 11;
    float height = 4.5f;
    float stiffness = 5;                   // how fast it closes in, per second
    engine::Vec3 restingForward{0, 0, 1};  // when the car points straight up or down
    void LateUpdate() override;
};

// Everything that simulates; `looks` adds meshes and materials.
SandboxWorld BuildWorld(bool looks);
// A row of `count` loose crates starting at (x, 0, z); returns how many.
int AddCrates(float x, float z, int count);

}  // namespace scenes::sandbox
