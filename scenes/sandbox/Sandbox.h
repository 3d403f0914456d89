#pragma once
// The driving sandbox: flat ground, a ramp, a breakable wall, loose fragments, a meteorite, a
// turbine, a blast mine and the car. The benchmark steps the same world.
namespace engine {
class CarController;
}

namespace scenes::sandbox {

struct SandboxWorld {
    engine::CarController* car = nullptr;
    int props = 0;  // bodies besides the car's at the start
};

// Everything that simulates; `looks` adds meshes and materials.
SandboxWorld BuildWorld(bool looks);
// A row of `count` loose crates starting at (x, 0, z); returns how many.
int AddCrates(float x, float z, int count);

}  // namespace scenes::sandbox
