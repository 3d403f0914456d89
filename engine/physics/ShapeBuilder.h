#pragma once
// Turns a collider's parameters (baked with its object's scale) into a Bullet shape.
namespace engine {

class Collider;
struct ColliderBinding;

struct ShapeBuilder {
    // `isStatic`: the collider is scenery, so a concave triangle mesh is allowed.
    static void Build(Collider& collider, ColliderBinding& binding, bool isStatic);
};

}  // namespace engine
