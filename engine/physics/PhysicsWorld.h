#pragma once
// The physics world of a running engine: a Bullet dynamics world stepped in the fixed step
// (0.02 s), kept in sync with Transforms, with contacts collected during the step and handed
// to components after it. Bullet itself stays behind the pimpl.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
struct RaycastHit;
enum class TriggerQuery;

class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world, created on first use.
    static PhysicsWorld& Current();

    int Order() const override { return -100; }  // before other systems' fixed work
    void FixedStep(float dt) override;

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    // Queries (see Physics.h for the public forms).
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, TriggerQuery triggers, const Rigidbody* ignore = nullptr);
    bool RaycastCollider(const Collider& collider, const Vec3& origin, const Vec3& direction,
                         RaycastHit& hit, float maxDistance);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask,
                                         TriggerQuery triggers);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;
    // Pushes moved Transforms to their bodies and shapes.
    void SyncTransforms();
    // Builds whatever registrations changed since the last step.
    void Flush();
    // The Bullet world itself, for the benchmark that copies it into a raw twin.
    btDiscreteDynamicsWorld& bulletWorld();

    // Registration, called by the components.
    void Add(Collider& c);
    void Remove(Collider& c);
    void MarkDirty(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void MarkDirty(Rigidbody& b);

    // Counts for tests and the benchmark.
    int BodyCount() const;
    int ColliderCount() const;
    long long stepCount() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
