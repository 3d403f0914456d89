#pragma once
// The driving sandbox: flat ground, a ramp, a breakable wall, loose fragments, a meteorite, a
// turbine, a blast mine and the car. The benchmark steps the same world.
namespace engine {
class CarController;
}

namespace scenes::sandbox {

struct SandboxWorld {
    engine::CarController* car = nullptr;
    int props = 0;  // moving or breakable props besides the car
};

// Everything that simulates; `looks` adds meshes and materials.
SandboxWorld BuildWorld(bool looks);

}  // namespace scenes::sandbox
