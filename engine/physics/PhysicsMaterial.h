#pragma once
// Surface response of a collider. Shared between colliders; assigning a material (or calling
// Collider::ApplyMaterial after editing one in place) takes effect from the next step.
#include <memory>
#include <string>

namespace engine {

struct PhysicsMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0 no bounce, 1 fully elastic
};

using PhysicsMaterialPtr = std::shared_ptr<PhysicsMaterial>;

inline PhysicsMaterialPtr MakePhysicsMaterial(float friction, float bounciness = 0.0f,
                                              std::string name = {}) {
    auto m = std::make_shared<PhysicsMaterial>();
    m->name = std::move(name);
    m->dynamicFriction = m->staticFriction = friction;
    m->bounciness = bounciness;
    return m;
}

}  // namespace engine
