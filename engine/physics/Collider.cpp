/*
 * Connects collider components to the physics world: enabling adds one, disabling or destroying
 * removes it. Setters store their value first and then go through Refresh, which marks the
 * collider dirty in the world. Queries read the binding, which holds either an object of the
 * collider's own or a link to the body whose compound contains its shape. While there is no
 * binding, setters only store, bounds() is empty and Raycast misses.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
uint64_t g_nextSerial = 1;
}

// Serials rise in construction order and aren't reused; ContactTracker keys each pair by them,
// lower serial first.
Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
    // A collider may be destroyed after the engine, so the world is reached only while an engine
    // exists.
    if (binding_ && Engine::TryCurrent()) PhysicsWorld::Current().Remove(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}
void Collider::OnDisable() {
    if (binding_) PhysicsWorld::Current().Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    Refresh();
}

void Collider::SetSharedMaterial(PhysicsMaterialPtr material) {
    material_ = std::move(material);
    ApplyMaterial();
}

void Collider::ApplyMaterial() {
    if (!binding_) return;
    float friction = material_ ? material_->dynamicFriction : 0.6f;
    float bounce = material_ ? material_->bounciness : 0.0f;
    // A collider with its own object takes the new surface at once, without a rebuild.
    if (binding_->object) {
        binding_->object->setFriction(friction);
        binding_->object->setRestitution(bounce);
        binding_->object->setUserIndex3(
            int(material_ ? material_->frictionCombine : FrictionCombine::Average));
    } else if (binding_->body) {
        Refresh();  // the body takes its surface from its colliders when it rebuilds
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (binding_) {
        if (binding_->body) return binding_->body->owner;
        // A binding that is up to date and has no body means static scenery, so the parents
        // needn't be searched. A dirty one may be about to change bodies and falls through to the
        // search.
        if (!binding_->dirty) return nullptr;
    }
    // Not built yet: the nearest enabled body above.
    for (Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds out;
    if (!binding_ || !binding_->shape) return out;
    PhysicsWorld::Current().Flush();
    btTransform pose;
    if (binding_->object) {
        pose = binding_->object->getWorldTransform();
    } else if (binding_->body && binding_->body->body) {
        pose = binding_->body->body->getWorldTransform();
        auto& cs = *binding_->body->compound;
        // The shape pointer finds this collider's child in the compound, whose local transform is
        // applied within the body's pose: an unrotated body at x 5 with a child at x 2 gives 7.
        for (int i = 0; i < cs.getNumChildShapes(); ++i)
            if (cs.getChildShape(i) == binding_->shape.get()) pose = pose * cs.getChildTransform(i);
    }
    btVector3 mn, mx;
    binding_->shape->getAabb(pose, mn, mx);
    return Bounds::FromMinMax(FromBt(mn), FromBt(mx));
}

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                       float maxDistance) const {
    // Without a binding the ray misses and hit keeps its old contents.
    if (!binding_) return false;
    return PhysicsWorld::Current().RaycastCollider(*this, origin, direction, hit, maxDistance);
}

void Collider::Refresh() {
    if (binding_) PhysicsWorld::Current().MarkDirty(*this);
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh = std::move(mesh);
    Refresh();
}

GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
