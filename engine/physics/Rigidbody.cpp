/*
 * Gives a body's settings, motion and forces one interface, whether or not its Bullet body exists
 * yet. Setters store the value here, then either pass it to the live body or mark the binding
 * dirty so that the world's next flush rebuilds it. Getters prefer the live body and fall back on
 * the stored fields. Lasting forces gather in the pending fields until the world applies and
 * clears them before a step, while impulses change velocity at once. Poses are written to the
 * Transform, and the world carries them over when it syncs.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// A binding can exist before its Bullet body, which BuildBody makes during a flush, so both are
// checked.
btRigidBody* Bt(BodyBinding* b) {
    return b && b->body ? b->body.get() : nullptr;
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (binding_ && Engine::TryCurrent()) PhysicsWorld::Current().Remove(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}
void Rigidbody::OnDisable() {
    if (binding_) PhysicsWorld::Current().Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the mass above zero: Bullet takes zero mass as static, and AddForce divides
    // by it.
    mass_ = std::max(1e-4f, mass);
    if (binding_) PhysicsWorld::Current().MarkDirty(*this);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    if (auto* b = Bt(binding_)) {
        b->setGravity(on ? ToBt(PhysicsWorld::Current().gravity()) : btVector3(0, 0, 0));
        // A sleeping body would otherwise hang where it is until something touched it.
        if (on) b->activate(true);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    if (!kinematic) velocity_ = angularVelocity_ = Vec3(0);
    isKinematic_ = kinematic;
    // BuildBody would otherwise put the rebuilt body straight to sleep.
    startAsleep_ = false;
    if (binding_) PhysicsWorld::Current().MarkDirty(*this);
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    centerOfMass_ = local;
    // The Bullet frame sits on this point and the child shapes are placed relative to it, so
    // moving it takes a rebuild.
    if (binding_) PhysicsWorld::Current().MarkDirty(*this);
}

void Rigidbody::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (auto* b = Bt(binding_)) b->setAngularFactor(on ? 0 : 1);
}

Vec3 Rigidbody::velocity() const {
    auto* b = Bt(binding_);
    return b ? FromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    if (auto* b = Bt(binding_)) {
        if (isKinematic_) return;
        b->setLinearVelocity(ToBt(v));
        // Stopping a body does not wake it.
        if (v != Vec3(0)) b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    auto* b = Bt(binding_);
    return b ? FromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (auto* b = Bt(binding_)) {
        if (isKinematic_) return;
        b->setAngularVelocity(ToBt(w));
        if (w != Vec3(0)) b->activate(true);
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (auto* b = Bt(binding_)) return FromBt(b->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass_);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
    // With a spin of (0, 2, 0), a point 3 along x from the centre gains (0, 0, -6).
    return velocity() + glm::cross(angularVelocity(), p - worldCenterOfMass());
}

Vec3 Rigidbody::position() const {
    if (auto* b = Bt(binding_)) {
        const btTransform& t = b->getWorldTransform();
        // Undoes BodyFrame: with an unrotated body and a centre of mass at (0, -0.5, 0), a Bullet
        // origin at height 1.5 means an object at height 2.
        return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * centerOfMass_;
    }
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (auto* b = Bt(binding_)) return FromBt(b->getWorldTransform().getRotation());
    return transform().rotation();
}

void Rigidbody::SetPosition(const Vec3& p) {
    transform().SetPosition(p);
    // Syncs at once, so position() and queries see the new pose before the next step. The sync
    // walks every body and collider.
    if (binding_) PhysicsWorld::Current().SyncTransforms();
}

void Rigidbody::SetRotation(const Quat& q) {
    transform().SetRotation(q);
    if (binding_) PhysicsWorld::Current().SyncTransforms();
}

void Rigidbody::MovePosition(const Vec3& p) {
    // The body follows at the next sync, at the latest when the step begins; until then position()
    // reports the old pose of a built body.
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(const Quat& q) {
    transform().SetRotation(q);
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += f;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += f * mass_;
            break;
        case ForceMode::Impulse:
            SetVelocity(velocity() + f / mass_);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + f);
            break;
    }
    // BeforeStep skips a body that sleeps with a still history, so a gathered force would wait
    // there unapplied.
    WakeUp();
}

void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    auto* b = Bt(binding_);
    // Mass-independent modes scale by the inertia about the world axes.
    auto scaled = [&](const Vec3& t) {
        // Before the body is built there is no inertia tensor, and the mass stands in for it.
        if (!b) return t * mass_;
        btMatrix3x3 inv = b->getInvInertiaTensorWorld();
        btMatrix3x3 inertia = inv.inverse();
        return FromBt(inertia * ToBt(t));
    };
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingTorque_ += scaled(torque);
            break;
        case ForceMode::Impulse:
            if (b)
                SetAngularVelocity(angularVelocity() +
                                   FromBt(b->getInvInertiaTensorWorld() * ToBt(torque)));
            break;
        case ForceMode::VelocityChange:
            SetAngularVelocity(angularVelocity() + torque);
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    if (isKinematic_) return;
    Vec3 torque = glm::cross(p - worldCenterOfMass(), f);
    if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
        AddForce(f, mode);
        AddTorque(torque, mode);
        return;
    }
    // Mass-independent: the same as a force scaled by the mass.
    ForceMode asMass = mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse;
    // The factor cancels for the linear part: a change of 3 on mass 2 becomes an impulse of 6,
    // divided by 2 again. The torque still goes through the real inertia, which AddTorque's
    // mass-independent modes would cancel out.
    AddForce(f * mass_, asMass);
    AddTorque(torque * mass_, asMass);
}

void Rigidbody::AddExplosionForce(float power, const Vec3& at, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Written this way round, the test turns away NaN as well as zero and negative radii.
    if (!(radius > 0)) return;
    Vec3 c = worldCenterOfMass();
    float r = glm::length(c - at);
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
        if (collider->attachedRigidbody() != this || collider->isTrigger()) continue;
        Bounds b = collider->bounds();
        // A blast inside the bounds clamps to itself, giving distance 0 and full power.
        Vec3 nearest = glm::clamp(at, b.min(), b.max());
        float d = glm::length(nearest - at);
        if (d < r) {
            r = d;
            c = nearest;
        }
    }
    if (r >= radius) return;
    Vec3 from = at - Vec3(0, upwardsModifier, 0);
    Vec3 dir = c - from;
    float len = glm::length(dir);
    // The nearest point can coincide with the blast, leaving no direction; the push then goes
    // straight up.
    dir = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
    // Power 100 and radius 10 at distance 4 give 60.
    AddForce(dir * (power * (1.0f - r / radius)), mode);
}

void Rigidbody::Sleep() {
    velocity_ = angularVelocity_ = Vec3(0);
    if (auto* b = Bt(binding_)) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    } else {
        startAsleep_ = true;
    }
    // A body just put to sleep still passes through BeforeStep until its history is still, so
    // earlier pushes must not be left for it.
    pendingForce_ = pendingTorque_ = Vec3(0);
}

void Rigidbody::WakeUp() {
    startAsleep_ = false;
    if (auto* b = Bt(binding_)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet merely allows to sleep still counts as awake.
    if (auto* b = Bt(binding_)) return b->getActivationState() == ISLAND_SLEEPING;
    return startAsleep_;
}

}  // namespace engine
