#pragma once
// A simulated body. Its colliders are those on its object and children (down to a nested
// body). Poses sync with the Transform: code that moves the Transform teleports the body.
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;
struct BodyBinding;  // the adapter's state, owned by the physics world

enum class ForceMode {
    Force,           // mass-dependent, over the next step
    Acceleration,    // mass-independent, over the next step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // Linear drag d slows the body as v <- v / (1 + d * dt) each step; angular drag likewise.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 50.0f;  // radians per second
    // Seconds a body must stay still (slower than Bullet's sleeping thresholds) before it may
    // sleep. Bodies touching one another sleep together, once each of them may. Debris that
    // only has to come to rest can take less than the usual two seconds.
    float sleepDelay = 2.0f;
    // Debris (a wall's bricks) shares an island with another body only while touching it, not
    // merely while near it, so pieces lying still sleep beside pieces still moving.
    bool debris = false;
    // A loose piece (a brick, a crate) whose centre falls below this height has fallen off the
    // world for good: after the step its object is deactivated, which hides it and takes its
    // body out of the simulation. Never, unless set.
    float lostBelow = -std::numeric_limits<float>::infinity();

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);  // leaving kinematic wakes the body
    // Body-local centre of mass (defaults to the origin of the object).
    Vec3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vec3& local);
    // Rotation locks (no angular motion at all when set).
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    Vec3 worldCenterOfMass() const;

    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(const Vec3& p);  // teleport
    void SetRotation(const Quat& q);
    // Kinematic motion towards a pose over the next step (teleports dynamic bodies).
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    // Pushes away from `position` with power * (1 - r / radius) (nothing beyond radius), along
    // the direction from a point `upwardsModifier` below the blast to the body. r is measured
    // to the point of the body's colliders nearest the blast (their bounds), so a large body
    // reaching into the sphere is pushed though its centre is outside; to the centre of mass
    // for a body without colliders.
    void AddExplosionForce(float power, const Vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    BodyBinding* binding_ = nullptr;
    float mass_ = 1.0f;
    Vec3 centerOfMass_{0};
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    bool startAsleep_ = false;
    // State kept while the body is not in a world.
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
    // Forces gathered until the next step, in world space.
    Vec3 pendingForce_{0};
    Vec3 pendingTorque_{0};
};

}  // namespace engine
