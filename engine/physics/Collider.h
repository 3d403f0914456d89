#pragma once
// Collision shapes. A collider belongs to the nearest enabled Rigidbody on its object or a
// parent; without one it is static scenery. Triggers report overlaps and never push.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderBinding;  // the adapter's state, owned by the physics world
struct RaycastHit;

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    Vec3 center{0};  // local offset of the shape

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The material; null means the world default (friction 0.6, no bounce).
    const PhysicsMaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterialPtr material);
    // Re-reads the material after it was edited in place.
    void ApplyMaterial();

    Rigidbody* attachedRigidbody() const;
    // World-space bounds of the shape as the physics world sees it.
    Bounds bounds() const;
    // Ray against this collider alone.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance) const;
    // Rebuilds the shape after its parameters changed.
    void Refresh();

    // Stable identity used to order contact events.
    uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    friend class PhysicsWorld;
    // Shape parameters are baked with the object's scale.
    virtual bool IsConvex() const { return true; }

  private:
    ColliderBinding* binding_ = nullptr;
    PhysicsMaterialPtr material_;
    uint64_t serial_;
    bool isTrigger_ = false;
};

class BoxCollider : public Collider {
  public:
    Vec3 size{1};
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;  // total, caps included
    int direction = 1;    // axis: 0 x, 1 y, 2 z
};

// A triangle mesh. Static scenery uses it as is (course pieces); with `convex` set it is the
// mesh's convex hull and may move on a body. Rebuilt from the mesh when its version changes.
class MeshCollider : public Collider {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    bool convex = false;

    void SetMesh(std::shared_ptr<Mesh> mesh);
    uint64_t builtVersion = 0;  // mesh version the shape was built from

  protected:
    bool IsConvex() const override { return convex; }
};

}  // namespace engine
