#pragma once
// A car part that can come off (the wheels). While attached it has no body of its own; once
// off it carries a Rigidbody and a collider until the car is repaired.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class CarController;
class Collider;
class Rigidbody;
class Transform;

class DetachablePart : public Component {
  public:
    bool detached() const { return detached_; }
    // The loose part's body; null while attached.
    Rigidbody* body() const { return body_.Get(); }

    // Leaves the car with `velocity`, as its own body.
    void Detach(const Vec3& velocity, const Vec3& angularVelocity);
    // Back on its mount, shown again if it was lost below the world; the loose body goes away.
    void Reattach();
    // Makes the part a fixed piece of its car (garage display): back on, and it never comes
    // off again while disabled.
    void Strip();

    float mass = 20;
    float radius = 0.35f;

  private:
    Ref<Transform> home_;
    Vec3 homePosition_{0};
    Quat homeRotation_{1, 0, 0, 0};
    Ref<Rigidbody> body_;
    Ref<Collider> collider_;
    int homeLayer_ = 0;
    bool detached_ = false;
};

}  // namespace engine
