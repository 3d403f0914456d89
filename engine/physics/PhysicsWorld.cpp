#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {

// Materials combine by averaging, so a grippy tyre on ice lands in between.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool IsTrigger(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The body a Bullet object stands for: its own, or the one a trigger rides on.
const BodyBinding* OwningBody(const btCollisionObject* o) {
    if (o->getUserIndex() == int(BindingKind::Body))
        return static_cast<const BodyBinding*>(o->getUserPointer());
    if (o->getUserIndex() == int(BindingKind::Collider))
        return static_cast<const ColliderBinding*>(o->getUserPointer())->body;
    return nullptr;
}

}  // namespace

struct PhysicsWorld::Impl : btOverlapFilterCallback {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Registration order is creation order, which keeps stepping deterministic.
    std::vector<std::unique_ptr<BodyBinding>> bodies;
    std::vector<std::unique_ptr<ColliderBinding>> colliders;
    bool dirty = false;
    std::array<uint32_t, 32> layerMasks;
    ContactTracker contacts;
    long long steps = 0;

    Impl() {
        layerMasks.fill(0xffffffffu);
        world.setGravity(btVector3(0, -9.81f, 0));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
        world.getSolverInfo().m_numIterations = 10;
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
    }

    ~Impl() override {
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->body.get());
        for (auto& c : colliders)
            if (c->inWorld) world.removeCollisionObject(c->object.get());
    }

    // Static scenery and triggers never test against each other; a trigger does meet bodies,
    // kinematic ones included. Layers may be masked off pairwise.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        int la = a->getUserIndex2(), lb = b->getUserIndex2();
        if (!(layerMasks[la & 31] & (1u << (lb & 31)))) return false;
        const BodyBinding* ba = OwningBody(a);
        const BodyBinding* bb = OwningBody(b);
        if (ba && ba == bb) return false;  // a body's trigger and its own shapes
        bool ta = IsTrigger(a), tb = IsTrigger(b);
        if (ta && tb) return false;
        bool dynA = !ta && !a->isStaticOrKinematicObject();
        bool dynB = !tb && !b->isStaticOrKinematicObject();
        if (dynA || dynB) return true;
        // Neither is dynamic: only a trigger against a kinematic body.
        if (ta) return bb && !tb;
        if (tb) return ba && !ta;
        return false;
    }

    ColliderBinding* Find(const Collider& c) {
        for (auto& b : colliders)
            if (b->owner == &c) return b.get();
        return nullptr;
    }

    static Pose PoseOf(Transform& t) { return {t.position(), t.rotation()}; }

    // The body frame sits on the centre of mass.
    static btTransform BodyFrame(const Rigidbody& rb, const Pose& p) {
        return ToBt(p.position + p.rotation * rb.centerOfMass(), p.rotation);
    }

    BodyBinding* NearestBody(Collider& c) {
        for (Transform* t = &c.transform(); t; t = t->parent())
            for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
                if (rb->binding_) return rb->binding_;
        return nullptr;
    }

    void DetachObject(ColliderBinding& c) {
        if (c.inWorld) world.removeCollisionObject(c.object.get());
        c.inWorld = false;
        c.object.reset();
    }

    void RemoveFromBody(ColliderBinding& c) {
        if (!c.body) return;
        auto& list = c.body->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        c.body->dirty = true;
        c.body = nullptr;
    }

    void ApplyMaterial(btCollisionObject& o, const PhysicsMaterialPtr& m) {
        o.setFriction(m ? m->dynamicFriction : 0.6f);
        o.setRestitution(m ? m->bounciness : 0.0f);
    }

    void BuildCollider(ColliderBinding& c) {
        Collider& col = *c.owner;
        BodyBinding* body = NearestBody(col);
        if (c.body != body) RemoveFromBody(c);
        c.bakedScale = col.transform().lossyScale();
        c.layer = col.gameObject().layer;
        DetachObject(c);
        ShapeBuilder::Build(col, c, body == nullptr);
        if (body && !col.isTrigger()) {
            if (c.body != body) body->colliders.push_back(&c);
            c.body = body;
            body->dirty = true;
            return;
        }
        c.body = body;  // a trigger rides on its body without joining the compound
        if (!c.shape) return;
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setUserPointer(&c);
        c.object->setUserIndex(int(BindingKind::Collider));
        c.object->setUserIndex2(c.layer);
        int flags =
            body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (col.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        // Scenery sleeps, as Bullet's static bodies do, so resting bodies cost nothing; a
        // trigger riding on a body must follow it.
        c.object->setActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        ApplyMaterial(*c.object, col.sharedMaterial());
        c.lastPose = PoseOf(col.transform());
        c.object->setWorldTransform(ColliderFrame(col, c.lastPose));
        world.addCollisionObject(c.object.get());
        c.inWorld = true;
    }

    static btTransform ColliderFrame(const Collider& col, const Pose& p) {
        return ToBt(p.position + p.rotation * (col.center * col.transform().lossyScale()),
                    p.rotation);
    }

    void BuildBody(BodyBinding& b) {
        Rigidbody& rb = *b.owner;
        Vec3 vel = rb.velocity_, ang = rb.angularVelocity_;
        if (b.body) {
            vel = FromBt(b.body->getLinearVelocity());
            ang = FromBt(b.body->getAngularVelocity());
        }
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.inWorld = false;
        std::sort(b.colliders.begin(), b.colliders.end(),
                  [](auto* x, auto* y) { return x->owner->serial() < y->owner->serial(); });
        auto compound = std::make_unique<btCompoundShape>(false, int(b.colliders.size()));
        Pose pose = PoseOf(rb.transform());
        Quat inv = glm::inverse(pose.rotation);
        Vec3 frameOrigin = pose.position + pose.rotation * rb.centerOfMass();
        for (ColliderBinding* c : b.colliders) {
            Transform& t = c->owner->transform();
            Quat rot = inv * t.rotation();
            Vec3 at = inv * (t.position() + t.rotation() * (c->owner->center * t.lossyScale()) -
                             frameOrigin);
            if (c->shape) compound->addChildShape(ToBt(at, rot), c->shape.get());
        }
        btVector3 inertia(0, 0, 0);
        float mass = rb.isKinematic_ ? 0.0f : rb.mass_;
        if (mass > 0 && compound->getNumChildShapes() > 0)
            compound->calculateLocalInertia(mass, inertia);
        else if (mass > 0)
            inertia = btVector3(mass, mass, mass) * 0.4f;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.compound = std::move(compound);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(int(BindingKind::Body));
        b.layer = rb.gameObject().layer;
        b.body->setUserIndex2(b.layer);
        b.body->setDamping(0, 0);  // drag is ours, see AfterStep
        if (rb.isKinematic_)
            b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
        if (rb.freezeRotation_) b.body->setAngularFactor(0);
        PhysicsMaterialPtr material;
        for (ColliderBinding* c : b.colliders)
            if (!material) material = c->owner->sharedMaterial();
        ApplyMaterial(*b.body, material);
        b.body->setWorldTransform(BodyFrame(rb, pose));
        b.lastPose = pose;
        // Fast, small bodies (a car at speed, a wheel) must not tunnel through thin walls.
        btVector3 center;
        btScalar radius = 0.5f;
        if (b.compound->getNumChildShapes() > 0) b.compound->getBoundingSphere(center, radius);
        b.body->setCcdMotionThreshold(radius * 0.5f);
        b.body->setCcdSweptSphereRadius(radius * 0.4f);
        world.addRigidBody(b.body.get());
        b.inWorld = true;
        if (!rb.useGravity_) b.body->setGravity(btVector3(0, 0, 0));
        if (!rb.isKinematic_) {
            b.body->setLinearVelocity(ToBt(vel));
            b.body->setAngularVelocity(ToBt(ang));
        }
        if (rb.startAsleep_) {
            b.body->setActivationState(ISLAND_SLEEPING);
            rb.startAsleep_ = false;
        }
        b.dirty = false;
    }

    void Flush() {
        if (!dirty) return;
        dirty = false;
        for (auto& c : colliders)
            if (c->dirty) {
                c->dirty = false;
                BuildCollider(*c);
            }
        for (auto& b : bodies)
            if (b->dirty) BuildBody(*b);
    }

    void SyncTransforms() {
        Flush();
        for (auto& bp : bodies) {
            BodyBinding& b = *bp;
            Rigidbody& rb = *b.owner;
            Pose now = PoseOf(rb.transform());
            if (rb.isKinematic_) {
                if (!(now == b.lastPose)) {
                    b.body->setWorldTransform(BodyFrame(rb, now));
                    b.body->activate(true);
                    b.lastPose = now;
                }
            } else if (!(now == b.lastPose)) {
                // Code moved the object: teleport.
                btTransform t = BodyFrame(rb, now);
                b.body->setWorldTransform(t);
                b.body->setInterpolationWorldTransform(t);
                b.body->activate(true);
                b.lastPose = now;
            }
        }
        for (auto& cp : colliders) {
            ColliderBinding& c = *cp;
            if (c.mesh && c.mesh->sharedMesh &&
                c.mesh->sharedMesh->version() != c.mesh->builtVersion) {
                c.dirty = dirty = true;
                continue;
            }
            if (!c.object) continue;
            Transform& t = c.owner->transform();
            if (t.lossyScale() != c.bakedScale) {
                c.dirty = dirty = true;
                continue;
            }
            Pose now = PoseOf(t);
            if (now == c.lastPose) continue;
            c.object->setWorldTransform(ColliderFrame(*c.owner, now));
            c.lastPose = now;
            world.updateSingleAabb(c.object.get());
        }
        Flush();
    }

    void BeforeStep() {
        SyncTransforms();
        for (auto& bp : bodies) {
            BodyBinding& b = *bp;
            Rigidbody& rb = *b.owner;
            b.earlierVelocity = b.preStepVelocity;
            b.earlierAngular = b.preStepAngular;
            b.preStepVelocity = FromBt(b.body->getLinearVelocity());
            b.preStepAngular = FromBt(b.body->getAngularVelocity());
            if (rb.isKinematic_) continue;
            if (rb.pendingForce_ != Vec3(0)) b.body->applyCentralForce(ToBt(rb.pendingForce_));
            if (rb.pendingTorque_ != Vec3(0)) b.body->applyTorque(ToBt(rb.pendingTorque_));
            rb.pendingForce_ = rb.pendingTorque_ = Vec3(0);
        }
    }

    void AfterStep(float dt) {
        for (auto& bp : bodies) {
            BodyBinding& b = *bp;
            Rigidbody& rb = *b.owner;
            if (rb.isKinematic_ || !b.body->isActive()) continue;
            btVector3 v = b.body->getLinearVelocity() / (1 + rb.drag * dt);
            btVector3 w = b.body->getAngularVelocity() / (1 + rb.angularDrag * dt);
            if (w.length() > rb.maxAngularVelocity) w *= rb.maxAngularVelocity / w.length();
            b.body->setLinearVelocity(v);
            b.body->setAngularVelocity(w);
            const btTransform& t = b.body->getWorldTransform();
            Quat q = FromBt(t.getRotation());
            Vec3 origin = FromBt(t.getOrigin()) - q * rb.centerOfMass();
            Transform& tr = rb.transform();
            tr.SetPositionAndRotation(origin, q);
            b.lastPose = PoseOf(tr);
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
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
    m.world.stepSimulation(dt, 0, dt);
    m.AfterStep(dt);
    ++m.steps;
    // Gather first, then deliver: handlers may add, remove or move anything.
    m.contacts.Collect(m.dispatcher);
    m.contacts.Dispatch();
}

Vec3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (!b->owner->useGravity_) b->body->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::Flush() {
    impl_->Flush();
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
    m.colliders.erase(it);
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
    if (b.inWorld) m.world.removeRigidBody(b.body.get());
    for (auto& c : m.colliders)
        if (c->body == &b) {
            c->body = nullptr;
            c->dirty = m.dirty = true;
            if (c->object) m.DetachObject(*c);
        }
    rb.velocity_ = FromBt(b.body ? b.body->getLinearVelocity() : btVector3(0, 0, 0));
    rb.binding_ = nullptr;
    m.contacts.Forget(rb);
    m.bodies.erase(it);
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

// ---- queries ----

namespace engine {
namespace {

bool Wanted(const btCollisionObject* o, int layerMask, TriggerQuery triggers,
            const Rigidbody* ignore) {
    if (!(layerMask & (1 << (o->getUserIndex2() & 31)))) return false;
    if (IsTrigger(o) && triggers == TriggerQuery::Ignore) return false;
    if (ignore) {
        const BodyBinding* b = OwningBody(o);
        if (b && b->owner == ignore) return false;
    }
    return true;
}

Collider* HitCollider(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == int(BindingKind::Collider))
        return static_cast<const ColliderBinding*>(o->getUserPointer())->owner;
    if (o->getUserIndex() != int(BindingKind::Body)) return nullptr;
    auto* b = static_cast<const BodyBinding*>(o->getUserPointer());
    if (b->colliders.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= int(b->colliders.size())) childIndex = 0;
    return b->colliders[childIndex]->owner;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    int layerMask;
    TriggerQuery triggers;
    const Rigidbody* ignore;
    int childIndex = -1;
    ClosestRay(const btVector3& from, const btVector3& to, int mask, TriggerQuery trig,
               const Rigidbody* ign)
        : ClosestRayResultCallback(from, to), layerMask(mask), triggers(trig), ignore(ign) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!Wanted(o, layerMask, triggers, ignore)) return false;
        if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // Boxes are tested exactly here: Bullet's convex ray cast misses large ones (a
        // ground slab) now and then.
        const_cast<ClosestRay*>(this)->RayBox(o);
        return false;
    }
    void RayBox(const btCollisionObject* o) {
        const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
        btVector3 half = box->getHalfExtentsWithMargin();
        btTransform inv = o->getWorldTransform().inverse();
        btVector3 from = inv * m_rayFromWorld, to = inv * m_rayToWorld;
        btVector3 d = to - from;
        float tmin = 0, tmax = 1;
        int axis = -1;
        float sign = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-12f) {
                if (from[i] < -half[i] || from[i] > half[i]) return;
                continue;
            }
            float t0 = (-half[i] - from[i]) / d[i], t1 = (half[i] - from[i]) / d[i];
            float s = -1;
            if (t0 > t1) std::swap(t0, t1), s = 1;
            if (t0 > tmin) tmin = t0, axis = i, sign = s;
            tmax = std::min(tmax, t1);
            if (tmin > tmax) return;
        }
        // A ray that starts inside a solid sees no surface, as with other convex shapes.
        if (axis < 0 || tmin >= m_closestHitFraction) return;
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        m_closestHitFraction = tmin;
        m_collisionObject = o;
        m_hitNormalWorld = o->getWorldTransform().getBasis() * n;
        m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, tmin);
        childIndex = -1;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound the child index arrives as the triangle index of the shape info.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        if (m_collisionObject == r.m_collisionObject) childIndex = child;
        return f;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, TriggerQuery triggers,
                           const Rigidbody* ignore) {
    impl_->Flush();
    float len = glm::length(direction);
    if (len < 1e-9f || !(maxDistance > 0)) return false;
    maxDistance = std::min(maxDistance, 1e6f);
    Vec3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    ClosestRay cb(from, to, layerMask, triggers, ignore);
    // The default convex ray cast loses precision on large boxes (a ground slab).
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = HitCollider(cb.m_collisionObject, cb.childIndex);
    return hit.collider != nullptr;
}

bool PhysicsWorld::RaycastCollider(const Collider& collider, const Vec3& origin,
                                   const Vec3& direction, RaycastHit& hit, float maxDistance) {
    impl_->Flush();
    ColliderBinding* b = collider.binding_;
    float len = glm::length(direction);
    if (!b || !b->shape || len < 1e-9f || !(maxDistance > 0)) return false;
    maxDistance = std::min(maxDistance, 1e6f);
    Vec3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    // Test the shape alone, posed where the world has it.
    btTransform pose;
    if (b->object) {
        pose = b->object->getWorldTransform();
    } else if (b->body && b->body->body) {
        pose = b->body->body->getWorldTransform();
        for (int i = 0; i < b->body->compound->getNumChildShapes(); ++i)
            if (b->body->compound->getChildShape(i) == b->shape.get())
                pose = pose * b->body->compound->getChildTransform(i);
    } else {
        return false;
    }
    btCollisionObject probe;
    probe.setCollisionShape(b->shape.get());
    probe.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, &probe, b->shape.get(), pose, cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = const_cast<Collider*>(&collider);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                   TriggerQuery triggers) {
    impl_->Flush();
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    struct Gather : btCollisionWorld::ContactResultCallback {
        int layerMask;
        TriggerQuery triggers;
        std::vector<Collider*>* out;
        const btCollisionObject* probe;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Wanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask,
                          triggers, nullptr);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int i0, const btCollisionObjectWrapper* w1, int, int i1) override {
            if (cp.getDistance() > 0) return 0;
            // The probe is one of the two; the other is what we touch.
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* o =
                probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = HitCollider(o, probeFirst ? i1 : i0);
            if (c) out->push_back(c);
            return 0;
        }
    } gather;
    gather.layerMask = layerMask;
    gather.triggers = triggers;
    gather.out = &out;
    gather.probe = &probe;
    impl_->world.contactTest(&probe, gather);
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
