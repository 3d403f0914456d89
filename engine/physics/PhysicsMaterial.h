#pragma once
// Surface response of a collider. Shared between colliders; assigning a material (or calling
// Collider::ApplyMaterial after editing one in place) takes effect from the next step.
#include <memory>
#include <string>

namespace engine {

// How two touching materials make one friction: of the two modes the later in this list wins,
// so a material that asks for the minimum (a car's body) slides on anything averaging.
enum class FrictionCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicsMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0 no bounce, 1 fully elastic
    FrictionCombine frictionCombine = FrictionCombine::Average;
};

using PhysicsMaterialPtr = std::shared_ptr<PhysicsMaterial>;

inline PhysicsMaterialPtr MakePhysicsMaterial(float friction, float bounciness = 0.0f,
                                              std::string name = {},
                                              FrictionCombine combine = FrictionCombine::Average) {
    auto m = std::make_shared<PhysicsMaterial>();
    m->name = std::move(name);
    m->dynamicFriction = m->staticFriction = friction;
    m->bounciness = bounciness;
    m->frictionCombine = combine;
    return m;
}

// The friction of a contact between two materials.
inline float CombineFriction(float a, FrictionCombine ma, float b, FrictionCombine mb) {
    switch (ma > mb ? ma : mb) {
        case FrictionCombine::Minimum:
            return a < b ? a : b;
        case FrictionCombine::Multiply:
            return a * b;
        case FrictionCombine::Maximum:
            return a > b ? a : b;
        case FrictionCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
