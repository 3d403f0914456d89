#pragma once
// The physics world's Bullet side, shared by its sources. Internal to engine/physics.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/SortedPairCache.h"

namespace engine {

// Materials combine by averaging unless one asks otherwise (its combine mode rides in the
// object's third user index), so a grippy tyre on ice lands in between.
inline btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    auto mode = [](const btCollisionObject* o) {
        return FrictionCombine(std::clamp(o->getUserIndex3(), 0, 3));  // -1 until a material is set
    };
    return CombineFriction(a->getFriction(), mode(a), b->getFriction(), mode(b));
}
inline btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

inline bool IsTrigger(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The body a Bullet object stands for: its own, or the one a trigger rides on.
inline const BodyBinding* OwningBody(const btCollisionObject* o) {
    if (o->getUserIndex() == int(BindingKind::Body))
        return static_cast<const BodyBinding*>(o->getUserPointer());
    if (o->getUserIndex() == int(BindingKind::Collider))
        return static_cast<const ColliderBinding*>(o->getUserPointer())->body;
    return nullptr;
}

inline bool IsDebris(const btCollisionObject* o) {
    return o->getUserIndex() == int(BindingKind::Body) &&
           static_cast<const BodyBinding*>(o->getUserPointer())->owner->debris;
}

// Islands as Bullet makes them, except for debris (Rigidbody::debris): a piece joins another
// body's island only while their contact manifold holds points, not whenever their bounds
// overlap. The still bricks of a broken wall then sleep while the ones knocked out beside them
// tumble on; a heap lying together stays one island, asleep or awake as a whole.
class DebrisIslands : public btSimulationIslandManager {
  public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        const auto& objects = world->getCollisionObjectArray();
        debris_.clear();
        for (int i = 0; i < objects.size(); ++i)
            if (IsDebris(objects[i])) debris_.push_back(objects[i]);
        // Bullet's union of overlapping pairs passes over objects that do not merge islands:
        // debris is made one for the while.
        constexpr int kApart = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        for (btCollisionObject* o : debris_) o->setCollisionFlags(o->getCollisionFlags() | kApart);
        btSimulationIslandManager::updateActivationState(world, dispatcher);
        for (btCollisionObject* o : debris_) o->setCollisionFlags(o->getCollisionFlags() & ~kApart);
        if (debris_.empty()) return;
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btCollisionObject *a = m->getBody0(), *b = m->getBody1();
            if ((IsDebris(a) || IsDebris(b)) && a->mergesSimulationIslands() &&
                b->mergesSimulationIslands())
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }

  private:
    std::vector<btCollisionObject*> debris_;
};

// Bullet's world with the islands above.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        if (m_ownsIslandManager) {
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
        }
        m_islandManager = new (btAlignedAlloc(sizeof(DebrisIslands), 16)) DebrisIslands();
        m_ownsIslandManager = true;
    }
};

// Bullet's default pools hold 4096 contact manifolds and collision algorithms, 4 MB made and
// touched up front; our busiest levels use a few hundred, and a pool that runs out falls back
// to the heap.
inline btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

struct PhysicsWorld::Impl : btOverlapFilterCallback {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    SortedPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Registration order is creation order, which keeps stepping deterministic.
    std::vector<std::unique_ptr<BodyBinding>> bodies;
    std::vector<std::unique_ptr<ColliderBinding>> colliders;
    bool dirty = false;
    std::array<uint32_t, 32> layerMasks;
    ContactTracker contacts;
    long long steps = 0;
    std::vector<Ref<Rigidbody>> lost;  // fell below their lostBelow in the last step

    Impl() {
        layerMasks.fill(0xffffffffu);
        world.setGravity(btVector3(0, -math::Gravity, 0));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
        world.getSolverInfo().m_numIterations = 10;
        // Pairs and contact manifolds are taken in a fixed order rather than the order they
        // came and went in, so a body that only moves on frames (the camera's probe) cannot
        // change how the car's contacts are solved: the same steps give the same run.
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        // Resting and static objects keep their bounds; whatever moves them (a teleport, a
        // kinematic pose, a moved static collider) wakes them or updates their bounds itself.
        world.setForceUpdateAllAabbs(false);
        gCalculateCombinedFrictionCallback = &CombinedFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
    }

    // Bullet's broadphase and solver carry history (tree shape, pair order, the solver's seed)
    // that decides the order contacts are solved in. Once the world holds nothing, that
    // history is dropped, so a level loaded into an empty world plays the same however many
    // scenes came before it: a recorded run plays back exactly.
    void ForgetHistoryWhenEmpty() {
        if (!bodies.empty() || !colliders.empty() || world.getNumCollisionObjects() > 0) return;
        broadphase.resetPool(&dispatcher);
        solver.reset();
    }

    ~Impl() override {
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->body.get());
        for (auto& c : colliders)
            if (c->inWorld) world.removeCollisionObject(c->object.get());
    }

    // A trigger meets bodies, kinematic ones included; a trigger riding on a body also meets
    // static scenery (the chase camera's volume against the course). Static triggers and
    // scenery never test against each other. Layers may be masked off pairwise.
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
        // Neither is dynamic: a trigger and a non-trigger, one of them on a body.
        if (ta || tb) return ba || bb;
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
        o.setUserIndex3(int(m ? m->frictionCombine : FrictionCombine::Average));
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
        c.syncedChain = ColliderBinding::kUnsynced;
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
        b.syncedChain = ColliderBinding::kUnsynced;
        b.stillHistory = false;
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
            uint64_t chain = rb.transform().ChainVersion();
            if (chain == b.syncedChain) continue;  // nothing on the way to the root moved
            b.syncedChain = chain;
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
            uint64_t chain = t.ChainVersion();
            if (chain == c.syncedChain) continue;  // nothing on the way to the root moved
            if (t.lossyScale() != c.bakedScale) {
                c.dirty = dirty = true;
                continue;
            }
            Pose now = PoseOf(t);
            c.syncedChain = chain;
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
            bool active = b.body->isActive();
            b.activeBeforeStep = active;
            // Asleep with a still history: nothing to record, and nothing to push (a push
            // wakes the body). Most props of a level at rest take only this.
            if (!active && b.stillHistory) continue;
            b.earlierVelocity = b.preStepVelocity;
            b.earlierAngular = b.preStepAngular;
            b.preStepVelocity = FromBt(b.body->getLinearVelocity());
            b.preStepAngular = FromBt(b.body->getAngularVelocity());
            b.stillHistory = !active && b.earlierVelocity == Vec3(0) &&
                             b.earlierAngular == Vec3(0) && b.preStepVelocity == Vec3(0) &&
                             b.preStepAngular == Vec3(0);
            Rigidbody& rb = *b.owner;
            if (rb.isKinematic_) continue;
            if (rb.pendingForce_ != Vec3(0)) b.body->applyCentralForce(ToBt(rb.pendingForce_));
            if (rb.pendingTorque_ != Vec3(0)) b.body->applyTorque(ToBt(rb.pendingTorque_));
            rb.pendingForce_ = rb.pendingTorque_ = Vec3(0);
        }
    }

    // Deactivates what fell off the world in the last step.
    void TakeOutLost() {
        for (Ref<Rigidbody>& r : lost)
            if (Rigidbody* rb = r.Get(); rb && rb->gameObject().activeSelf())
                rb->gameObject().SetActive(false);
        lost.clear();
    }

    void AfterStep(float dt) {
        for (auto& bp : bodies) {
            BodyBinding& b = *bp;
            if (!b.body->isActive()) continue;
            Rigidbody& rb = *b.owner;
            if (rb.isKinematic_) continue;
            btVector3 v = b.body->getLinearVelocity() / (1 + rb.drag * dt);
            btVector3 w = b.body->getAngularVelocity() / (1 + rb.angularDrag * dt);
            if (w.length() > rb.maxAngularVelocity) w *= rb.maxAngularVelocity / w.length();
            b.body->setLinearVelocity(v);
            b.body->setAngularVelocity(w);
            // Bullet counts stillness at one second a second towards gDeactivationTime; a body
            // with a shorter delay has its still time counted faster.
            if (rb.sleepDelay < gDeactivationTime && rb.sleepDelay >= 0) {
                float lin = b.body->getLinearSleepingThreshold(),
                      ang = b.body->getAngularSleepingThreshold();
                if (v.length2() < lin * lin && w.length2() < ang * ang) {
                    float faster = gDeactivationTime / std::max(rb.sleepDelay, 1e-3f) - 1;
                    b.body->setDeactivationTime(b.body->getDeactivationTime() + dt * faster);
                }
            }
            const btTransform& t = b.body->getWorldTransform();
            Quat q = FromBt(t.getRotation());
            Vec3 origin = FromBt(t.getOrigin()) - q * rb.centerOfMass();
            Transform& tr = rb.transform();
            tr.SetPositionAndRotation(origin, q);
            b.lastPose = PoseOf(tr);
            b.syncedChain = tr.ChainVersion();
            if (origin.y < rb.lostBelow) lost.emplace_back(&rb);
        }
    }
};

}  // namespace engine
