#pragma once
// Scene queries and the layer collision matrix, on the running engine's physics world.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// Named layers; 0 "Default" and the game's "Fragment", "Vehicle", "Wheel" are predefined.
class LayerMask {
public:
    static constexpr int kAll = -1;
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<const char*> names);
};

enum class TriggerQuery { Ignore, Collide };

class Physics {
public:
    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    // Nearest hit along the ray; triggers are skipped unless asked for.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = 1e9f, int layerMask = LayerMask::kAll,
                        TriggerQuery triggers = TriggerQuery::Ignore,
                        const Rigidbody* ignore = nullptr);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = 1e9f,
                        int layerMask = LayerMask::kAll);
    // Colliders whose shape touches the sphere, in a stable order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                int layerMask = LayerMask::kAll,
                                                TriggerQuery triggers = TriggerQuery::Collide);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Pushes Transform changes to the bodies now (queries do this themselves).
    static void SyncTransforms();
};

}  // namespace engine
