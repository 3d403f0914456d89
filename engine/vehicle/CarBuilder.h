#pragma once
// Assembles a drivable car on a template root: body, colliders, wheels and controller. The
// car templates of the game and the sandbox are built with it.
#include <memory>

#include "engine/math/Math.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "engine/vehicle/CarController.h"

namespace engine {

class GameObject;

struct CarBlueprint {
    CarStats stats;
    float mass = 1200;
    Vec3 chassisSize{1.8f, 0.5f, 4.1f};  // lower body, centred chassisCenter
    Vec3 chassisCenter{0, 0.3f, 0};
    Vec3 cabinSize{1.5f, 0.5f, 2.0f};  // upper body (the "Player" collider)
    Vec3 cabinCenter{0, 0.8f, -0.2f};
    float track = 0.8f;       // half the distance between left and right wheels
    float wheelBase = 1.35f;  // half the distance between front and rear axles
    float mountHeight = 0.15f;
    float wheelRadius = 0.35f;
    float suspensionTravel = 0.35f;
    bool frontDrive = false;  // rear drive unless set
    bool allWheelDrive = true;
    // Optional looks; without meshes the car is invisible (headless tests).
    std::shared_ptr<Mesh> bodyMesh, cabinMesh, wheelMesh;
    std::vector<MaterialPtr> bodyMaterials, wheelMaterials;
};

// Adds everything to `root` (which becomes the car body, tagged "Vehicle").
CarController& BuildCar(GameObject& root, const CarBlueprint& blueprint);

// A closed box mesh, used for the body's convex colliders.
std::shared_ptr<Mesh> MakeBoxMesh(const Vec3& size, const Vec3& center = Vec3(0));

}  // namespace engine
