/*
 * Gives game code static access to the physics of the running engine. Ray, overlap, gravity and
 * layer collision calls look up PhysicsWorld::Current() each time and pass their arguments on, so
 * no world is cached here. Layer names come from a fixed table that needs no world, and masks are
 * built from it by name.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

const std::array<const char*, 32>& LayerNames() {
    // Slots beyond the listed names are null, which readers must test for before use.
    static const std::array<const char*, 32> names = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
        "Fragment", "Vehicle", "Wheel"};
    return names;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

int LayerMask::NameToLayer(const std::string& name) {
    const auto& names = LayerNames();
    // Null and empty slots are passed over, so an empty name gives -1.
    for (int i = 0; i < 32; ++i)
        if (names[i] && *names[i] && name == names[i]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    // The null test matters because a std::string can't be built from a null pointer.
    if (layer < 0 || layer >= 32 || !LayerNames()[layer]) return {};
    return LayerNames()[layer];
}

int LayerMask::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // Unknown names are skipped. "Water" (4) and "Wheel" (10) give 16 | 1024 = 1040, while a
        // list with no known name gives 0, which matches no layer.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

Vec3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::SetGravity(const Vec3& g) { PhysicsWorld::Current().SetGravity(g); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, TriggerQuery triggers,
                      const Rigidbody* ignore) {
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask,
                                           triggers, ignore);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                              TriggerQuery triggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !PhysicsWorld::Current().LayersCollide(a, b);
}

void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

}  // namespace engine
