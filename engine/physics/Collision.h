#pragma once
// What a component learns about a contact. The pointers are valid for the duration of the
// callback; keep a Ref if a handler needs one later.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};        // points from the other collider towards this one
    float separation = 0;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    // Velocity of the other body relative to this one at the moment of impact (taken before
    // the step's solver resolved the contact), so its length is the impact speed.
    Vec3 relativeVelocity{0};
    Vec3 impulse{0};
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
    Collider* thisCollider = nullptr;
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
