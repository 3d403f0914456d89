/*
 * Keeps the colliders and rigid bodies that the simulation knows about and advances it one fixed
 * step at a time. Each added component gets a binding owned by the world and holds a raw pointer
 * to it, cleared on removal. Adds and edits mostly just set dirty flags, on the binding and on the
 * world, and leave the rebuilding of Bullet objects for later. A step runs Bullet, collects
 * contacts and then calls handlers, which may change the world again.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// impl_ is destroyed only after this body has run, so the bindings are still alive here.
PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world at teardown; cut their links first.
    for (auto& b : impl_->bodies) b->owner->binding_ = nullptr;
    for (auto& c : impl_->colliders) c->owner->binding_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().System<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.BeforeStep();
    // With zero substeps Bullet advances once by exactly dt and carries no leftover time into the
    // next call.
    m.world.stepSimulation(dt, 0, dt);
    m.AfterStep(dt);
    ++m.steps;
    // Gather first, then deliver: handlers may add, remove or move anything.
    m.contacts.Collect(m.dispatcher);
    m.contacts.Dispatch();
    if (!m.lost.empty()) m.TakeOutLost();
}

Vec3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->world.setGravity(ToBt(g));
    // Bullet's world call also sets gravity on its active bodies, so those with useGravity_ off
    // are put back to zero.
    for (auto& b : impl_->bodies)
        if (!b->owner->useGravity_) b->body->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::Flush() {
    impl_->Flush();
}
btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return impl_->world;
}
void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}

void PhysicsWorld::Add(Collider& c) {
    auto b = std::make_unique<ColliderBinding>();
    b->owner = &c;
    c.binding_ = b.get();
    impl_->colliders.push_back(std::move(b));
    impl_->dirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
    Impl& m = *impl_;
    auto it = std::find_if(m.colliders.begin(), m.colliders.end(),
                           [&](auto& b) { return b->owner == &c; });
    if (it == m.colliders.end()) return;
    ColliderBinding& b = **it;
    m.contacts.Forget(c);
    // The compound must not keep pointing at the shape freed below; the body rebuilds fully
    // before the next step or query.
    if (b.body && b.body->compound && b.shape) b.body->compound->removeChildShape(b.shape.get());
    if (b.body) m.dirty = true;
    m.RemoveFromBody(b);
    m.DetachObject(b);
    c.binding_ = nullptr;
    // Destroys the binding, so b is dead from here on and whatever points at it must have been
    // detached above.
    m.colliders.erase(it);
    m.ForgetHistoryWhenEmpty();
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (!c.binding_) return;
    c.binding_->dirty = true;
    impl_->dirty = true;
}

void PhysicsWorld::Add(Rigidbody& rb) {
    auto b = std::make_unique<BodyBinding>();
    b->owner = &rb;
    rb.binding_ = b.get();
    impl_->bodies.push_back(std::move(b));
    impl_->dirty = true;
    // Colliders below may have been static or on a parent body until now.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) MarkDirty(*c);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    Impl& m = *impl_;
    auto it =
        std::find_if(m.bodies.begin(), m.bodies.end(), [&](auto& b) { return b->owner == &rb; });
    if (it == m.bodies.end()) return;
    BodyBinding& b = **it;
    // Bullet holds a plain pointer to the body, so it has to leave the world before the binding
    // that owns it is erased.
    if (b.inWorld) m.world.removeRigidBody(b.body.get());
    // The colliders stay registered; they lose their link to the dying binding and are marked for
    // a rebuild.
    for (auto& c : m.colliders)
        if (c->body == &b) {
            c->body = nullptr;
            c->dirty = m.dirty = true;
            if (c->object) m.DetachObject(*c);
        }
    // Keeps the last velocity on the component once the binding is gone; it is zero if no Bullet
    // body was built.
    rb.velocity_ = FromBt(b.body ? b.body->getLinearVelocity() : btVector3(0, 0, 0));
    rb.binding_ = nullptr;
    m.contacts.Forget(rb);
    m.bodies.erase(it);
    m.ForgetHistoryWhenEmpty();
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
    if (!rb.binding_) return;
    rb.binding_->dirty = true;
    impl_->dirty = true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (LayersCollide(a, b) == !ignore) return;
    auto& masks = impl_->layerMasks;
    if (ignore) {
        // Both rows change because LayersCollide reads only the first layer's row. For layers 8
        // and 9, bit 9 is cleared in row 8 and bit 8 in row 9.
        masks[a & 31] &= ~(1u << (b & 31));
        masks[b & 31] &= ~(1u << (a & 31));
    } else {
        masks[a & 31] |= 1u << (b & 31);
        masks[b & 31] |= 1u << (a & 31);
    }
    // Rebuilding re-enters every object into the broadphase, which filters pairs anew.
    for (auto& body : impl_->bodies) impl_->dirty = body->dirty = true;
    for (auto& c : impl_->colliders)
        if (c->object) impl_->dirty = c->dirty = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return (impl_->layerMasks[a & 31] & (1u << (b & 31))) != 0;
}

int PhysicsWorld::BodyCount() const {
    return int(impl_->bodies.size());
}
int PhysicsWorld::ColliderCount() const {
    return int(impl_->colliders.size());
}
long long PhysicsWorld::stepCount() const {
    return impl_->steps;
}

}  // namespace engine
