#pragma once
// Adapter state shared by the physics sources. Internal: nothing outside engine/physics
// includes this file, so Bullet stays behind it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class MeshCollider;
class Rigidbody;

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// What a Bullet object's user pointer refers to (kept in its user index).
enum class BindingKind : int { None = 0, Body = 1, Collider = 2 };

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    bool operator==(const Pose&) const = default;
};

struct BodyBinding;

struct ColliderBinding {
    Collider* owner = nullptr;
    BodyBinding* body = nullptr;  // set while the collider is part of a body's compound
    std::unique_ptr<btCollisionShape> shape;
    // Triangle data that a concave mesh shape points into.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    // Own object for static scenery and for triggers.
    std::unique_ptr<btCollisionObject> object;
    MeshCollider* mesh = nullptr;  // set for mesh colliders, which rebuild on mesh edits
    Vec3 bakedScale{1};
    Pose lastPose;
    // The transform's ChainVersion() when lastPose and bakedScale were last found current;
    // while it stands, the step's sync skips the collider.
    static constexpr uint64_t kUnsynced = ~uint64_t(0);
    uint64_t syncedChain = kUnsynced;
    int layer = 0;
    bool dirty = true;
    bool inWorld = false;
};

struct BodyBinding {
    Rigidbody* owner = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderBinding*> colliders;  // compound child i is colliders[i]
    Pose lastPose;                            // of the Transform, as last written or read
    // The transform's ChainVersion() when lastPose was last found current; while it stands
    // (a resting body, a kinematic one nobody moved) the step's sync skips the body.
    uint64_t syncedChain = ColliderBinding::kUnsynced;
    Vec3 preStepVelocity{0};
    Vec3 preStepAngular{0};
    // The step before: continuous collision may stop a fast body just short of a wall one
    // step before the contact shows, so the impact speed can be that step's.
    Vec3 earlierVelocity{0};
    Vec3 earlierAngular{0};
    int layer = 0;
    bool dirty = true;
    bool inWorld = false;
    bool activeBeforeStep = true;  // awake when the step began
    bool stillHistory = false;     // asleep, with both velocity records at rest
};

}  // namespace engine
