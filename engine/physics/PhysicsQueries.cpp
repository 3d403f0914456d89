// Ray and overlap queries of the physics world.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Filter shared by the ray and overlap queries. The object's second user index holds its layer,
// which picks one bit of the mask; & 31 keeps the shift in range. Layer 9 passes a mask of 512 but
// not one of 256.
bool Wanted(const btCollisionObject* o, int layerMask, TriggerQuery triggers,
            const Rigidbody* ignore) {
    if (!(layerMask & (1 << (o->getUserIndex2() & 31)))) return false;
    if (IsTrigger(o) && triggers == TriggerQuery::Ignore) return false;
    // The match is on the owning body rather than on a collider, so a body can cast rays from
    // inside itself without hitting its own shapes.
    if (ignore) {
        const BodyBinding* b = OwningBody(o);
        if (b && b->owner == ignore) return false;
    }
    return true;
}

// Turns a Bullet object back into an engine collider. An object made for one collider names it
// directly; a body's object can carry several, and childIndex picks among them, which relies on
// b->colliders having the same order as the compound's children. Returns null for other objects
// and for a body without colliders.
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
    // Bullet asks this before it tests an object's shape. A box is answered on the spot and then
    // refused, so it isn't tested twice; the const_cast is needed because the hook is const yet a
    // box hit has to be recorded.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!Wanted(o, layerMask, triggers, ignore)) return false;
        if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // Boxes are tested exactly here: Bullet's convex ray cast misses large ones (a
        // ground slab) now and then.
        const_cast<ClosestRay*>(this)->RayBox(o);
        return false;
    }
    // Slab test in the box's own space: each axis gives the span of ray fractions between its two
    // faces, and the ray hits where the three spans overlap. With half extent 1 and x running from
    // -5 to 5, t0 = 4 / 10 = 0.4 and t1 = 0.6, so the ray enters at 0.4 through the -x face.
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
            // A ray parallel to these faces can't be divided by d[i]: it misses when outside the
            // slab, and otherwise this axis sets no limit.
            if (std::abs(d[i]) < 1e-12f) {
                if (from[i] < -half[i] || from[i] > half[i]) return;
                continue;
            }
            float t0 = (-half[i] - from[i]) / d[i], t1 = (half[i] - from[i]) / d[i];
            float s = -1;
            if (t0 > t1) std::swap(t0, t1), s = 1;
            // The latest entry decides which face is hit. The comparison is strict from 0, so a
            // start exactly on a face doesn't count as an entry.
            if (t0 > tmin) tmin = t0, axis = i, sign = s;
            tmax = std::min(tmax, t1);
            if (tmin > tmax) return;
        }
        // A ray that starts inside a solid sees no surface, as with other convex shapes.
        if (axis < 0 || tmin >= m_closestHitFraction) return;
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        // Writing to Bullet's own fraction and hit fields lets box hits compete with ordinary
        // ones, so the nearest wins in whatever order the objects come.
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
    // Written as negations so that NaN fails too; hit is left untouched on this path.
    if (!(len > 1e-9f) || !std::isfinite(len) || !(maxDistance > 0)) return false;
    // Capped before the end point is computed, so the default of 1e9 really reaches 1e6. The hit
    // fraction below is scaled by this capped length.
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

// Casts against one collider alone, so others can't block the ray, and layers and trigger settings
// play no part. Returns false when the collider has no binding or no shape.
bool PhysicsWorld::RaycastCollider(const Collider& collider, const Vec3& origin,
                                   const Vec3& direction, RaycastHit& hit, float maxDistance) {
    impl_->Flush();
    ColliderBinding* b = collider.binding_;
    float len = glm::length(direction);
    if (!b || !b->shape || !(len > 1e-9f) || !std::isfinite(len) || !(maxDistance > 0))
        return false;
    maxDistance = std::min(maxDistance, 1e6f);
    Vec3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    // Test the shape alone, posed where the world has it.
    btTransform pose;
    if (b->object) {
        pose = b->object->getWorldTransform();
    } else if (b->body && b->body->body) {
        // Here the collider is posed through its body: the body's transform is combined with the
        // offset of the compound child that holds this shape.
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
            // Bullet can report points that are close but still apart; a positive distance is a
            // gap, so those are dropped.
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
    // One collider can give several contact points. Sorting by serial puts its copies side by
    // side, which unique needs, and makes the order repeatable: serials 7, 3, 7 become 3, 7.
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
