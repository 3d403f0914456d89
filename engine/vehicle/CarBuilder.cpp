#include "engine/vehicle/CarBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/DetachablePart.h"

namespace engine {
namespace {

void AddLooks(GameObject& o, const std::shared_ptr<Mesh>& mesh,
              const std::vector<MaterialPtr>& materials) {
    if (!mesh) return;
    o.AddComponent<MeshFilter>()->mesh = mesh;
    o.AddComponent<MeshRenderer>()->materials = materials;
}

// The lower body as the car collides with it: it stops `kBumpClearance` short of the road
// with the springs fully compressed, and its nose and tail are chamfered underneath, so a
// hard compression (a valley taken fast, a landing) never drags the body along the road nor
// catches its front edge, which would slew the car round.
constexpr float kBumpClearance = 0.08f;

std::shared_ptr<Mesh> MakeChassisMesh(const CarBlueprint& bp) {
    Vec3 size = bp.chassisSize, center = bp.chassisCenter;
    float bottom = center.y - size.y * 0.5f, top = center.y + size.y * 0.5f;
    float floor = bp.mountHeight - bp.wheelRadius + kBumpClearance;
    if (bottom < floor && top - floor > 0.1f) {
        bottom = floor;
        size.y = top - bottom;
        center.y = (top + bottom) * 0.5f;
    }
    auto mesh = MakeBoxMesh(size, center);
    mesh->name = "Chassis";
    float lengthHalf = size.z * 0.5f;
    float chamfer = std::min(0.35f, size.y * 0.5f);
    for (Vec3& v : mesh->vertices) {
        bool low = std::abs(v.y - bottom) < 1e-4f;
        bool end = std::abs(std::abs(v.z - center.z) - lengthHalf) < 1e-4f;
        // The lower corners at the nose and tail move in along the car...
        if (low && end) v.z -= (v.z > center.z ? 1.0f : -1.0f) * chamfer;
    }
    // ...and the end faces' lower edge sits a chamfer higher (the hull takes the points).
    Vec3 h = size * 0.5f;
    for (float z : {center.z - h.z, center.z + h.z})
        for (float x : {center.x - h.x, center.x + h.x})
            mesh->vertices.push_back(Vec3(x, bottom + chamfer, z));
    mesh->normals.resize(mesh->vertices.size(), Vec3(0, 0, 1));
    mesh->uv[0].resize(mesh->vertices.size(), Vec2(0));
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> MakeBoxMesh(const Vec3& size, const Vec3& center) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    Vec3 h = size * 0.5f;
    // Four vertices per face so normals stay flat.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        Vec3 a = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 b = glm::cross(n, a);
        uint32_t base = uint32_t(mesh->vertices.size());
        Vec3 corners[4] = {n - a - b, n + a - b, n + a + b, n - a + b};
        for (int i = 0; i < 4; ++i) {
            mesh->vertices.push_back(center + corners[i] * h);
            mesh->normals.push_back(n);
            mesh->uv[0].push_back(Vec2(i == 1 || i == 2, i >= 2));
        }
        auto& tris = mesh->submeshes.empty() ? mesh->submeshes.emplace_back() : mesh->submeshes[0];
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

CarController& BuildCar(GameObject& root, const CarBlueprint& bp) {
    int vehicleLayer = LayerMask::NameToLayer("Vehicle");
    root.tag = "Vehicle";
    root.layer = vehicleLayer;

    auto* chassis = root.AddComponent<MeshCollider>();
    chassis->convex = true;
    chassis->sharedMesh = MakeChassisMesh(bp);
    AddLooks(root, bp.bodyMesh, bp.bodyMaterials);

    GameObject* cabin = GameObject::Create("Body", &root.transform());
    cabin->tag = "Player";
    cabin->layer = vehicleLayer;
    auto* cabinCollider = cabin->AddComponent<MeshCollider>();
    cabinCollider->convex = true;
    cabinCollider->sharedMesh = MakeBoxMesh(bp.cabinSize, bp.cabinCenter);
    AddLooks(*cabin, bp.cabinMesh, bp.bodyMaterials);

    auto* body = root.AddComponent<Rigidbody>();
    body->SetMass(bp.mass);
    body->SetCenterOfMass(Vec3(0, bp.chassisCenter.y - bp.chassisSize.y * 0.5f, 0));
    body->drag = 0.01f;
    body->angularDrag = 0.1f;

    auto* car = root.AddComponent<CarController>();
    car->SetStats(bp.stats);
    const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < 4; ++i) {
        CarWheel w;
        bool left = i % 2 == 0, front = i < 2;
        w.mount =
            Vec3(left ? -bp.track : bp.track, bp.mountHeight, front ? bp.wheelBase : -bp.wheelBase);
        w.radius = bp.wheelRadius;
        w.suspensionTravel = bp.suspensionTravel;
        w.steers = front;
        w.rear = !front;
        w.driven = bp.allWheelDrive || (front == bp.frontDrive);
        GameObject* wheel = GameObject::Create(names[i], &root.transform());
        wheel->layer = vehicleLayer;
        wheel->transform().SetLocalPosition(w.mount);
        auto* part = wheel->AddComponent<DetachablePart>();
        part->radius = bp.wheelRadius;
        AddLooks(*wheel, bp.wheelMesh, bp.wheelMaterials);
        w.visual = &wheel->transform();
        car->wheels.push_back(w);
    }
    return *car;
}

}  // namespace engine
