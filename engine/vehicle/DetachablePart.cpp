/*
 * Turns a child object into a free physics body and back again. Detach saves the parent, local
 * pose and layer that Reattach later restores, and `detached_` pairs the two, so repeating either
 * call does nothing.
 */
#include "engine/vehicle/DetachablePart.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void DetachablePart::Detach(const Vec3& velocity, const Vec3& angularVelocity) {
    if (detached_ || !enabled()) return;
    Transform& t = transform();
    // Read before SetParent clears the parent, because the local pose only has meaning relative to
    // it.
    home_ = t.parent();
    homePosition_ = t.localPosition();
    homeRotation_ = t.localRotation();
    homeLayer_ = gameObject().layer;
    t.SetParent(nullptr, true);
    gameObject().layer = LayerMask::NameToLayer("Wheel");
    auto* shape = gameObject().AddComponent<SphereCollider>();
    shape->radius = radius;
    collider_ = shape;
    auto* rb = gameObject().AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->angularDrag = 0.5f;
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(angularVelocity);
    body_ = rb;
    detached_ = true;
}

void DetachablePart::Reattach() {
    if (!detached_) return;
    // A part lost below the world was switched off there.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (body_) DestroyImmediate(body_.Get());
    if (collider_) DestroyImmediate(collider_.Get());
    body_.Reset();
    collider_.Reset();
    gameObject().layer = homeLayer_;
    // With no parent to return to, the part stays unparented yet counts as attached again.
    if (home_) {
        transform().SetParent(home_.Get(), false);
        transform().SetLocalPosition(homePosition_);
        transform().SetLocalRotation(homeRotation_);
    }
    detached_ = false;
}

void DetachablePart::Strip() {
    // Home first, then disabled: Detach returns early on a disabled part, so it stays put until
    // enabled again.
    Reattach();
    SetEnabled(false);
}

}  // namespace engine
