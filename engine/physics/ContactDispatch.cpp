#include "engine/physics/ContactDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Points farther apart than this are near misses kept by Bullet, not touches.
constexpr float kTouchDistance = 0.005f;

ColliderBinding* ColliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == int(BindingKind::Collider))
        return static_cast<ColliderBinding*>(o->getUserPointer());
    if (o->getUserIndex() != int(BindingKind::Body)) return nullptr;
    auto* body = static_cast<BodyBinding*>(o->getUserPointer());
    if (body->colliders.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= int(body->colliders.size())) childIndex = 0;
    return body->colliders[childIndex];
}

Vec3 PreStepVelocityAt(const btCollisionObject* o, const Vec3& point, bool earlier) {
    if (o->getUserIndex() != int(BindingKind::Body)) return Vec3(0);
    auto* b = static_cast<const BodyBinding*>(o->getUserPointer());
    Vec3 com = FromBt(b->body->getCenterOfMassPosition());
    if (earlier) return b->earlierVelocity + glm::cross(b->earlierAngular, point - com);
    return b->preStepVelocity + glm::cross(b->preStepAngular, point - com);
}

// Velocity of o1 relative to o0 at the impact: the harder of this step's and the previous
// step's approach along the normal.
Vec3 ImpactVelocity(const btCollisionObject* o0, const btCollisionObject* o1, const Vec3& point,
                    const Vec3& normal) {
    Vec3 now = PreStepVelocityAt(o1, point, false) - PreStepVelocityAt(o0, point, false);
    Vec3 before = PreStepVelocityAt(o1, point, true) - PreStepVelocityAt(o0, point, true);
    return std::abs(glm::dot(before, normal)) > std::abs(glm::dot(now, normal)) ? before : now;
}

// Components that hear about a collider's contacts: its object's, then its body's object's.
std::vector<Ref<Component>> Receivers(Collider& c) {
    std::vector<Ref<Component>> out;
    for (const auto& comp : c.gameObject().components()) out.emplace_back(comp.get());
    Rigidbody* rb = c.attachedRigidbody();
    if (rb && &rb->gameObject() != &c.gameObject())
        for (const auto& comp : rb->gameObject().components()) out.emplace_back(comp.get());
    return out;
}

bool Live(const Ref<Collider>& c) { return c && c->isActiveAndEnabled(); }

template <class Call>
void Deliver(Collider& self, Call&& call) {
    for (auto& r : Receivers(self))
        if (r && r->isActiveAndEnabled()) call(*r);
}

}  // namespace

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    std::map<Key, Touch> now;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchDistance) continue;
            ColliderBinding* c0 = ColliderOf(o0, p.m_index0);
            ColliderBinding* c1 = ColliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Vec3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            Vec3 normal = FromBt(p.m_normalWorldOnB);  // from 1 towards 0
            Vec3 relative = ImpactVelocity(o0, o1, point, normal);
            Vec3 impulse = normal * float(p.getAppliedImpulse());
            const btCollisionObject* oa = o0;
            if (c0->owner->serial() > c1->owner->serial()) {
                std::swap(c0, c1);
                normal = -normal;
                relative = -relative;
                impulse = -impulse;
                oa = o1;
            }
            (void)oa;
            Key key{c0->owner->serial(), c1->owner->serial()};
            auto [it, fresh] = now.try_emplace(key);
            Touch& t = it->second;
            if (fresh) {
                t.a = c0->owner;
                t.b = c1->owner;
                t.relativeVelocity = relative;
            }
            t.impulse += impulse;
            t.points.push_back({point, normal, float(p.getDistance()), c0->owner, c1->owner});
        }
    }
    for (auto& [key, touch] : now)
        if (!previous_.count(key)) pending_.push_back({touch, true});
    for (auto& [key, touch] : previous_)
        if (!now.count(key)) pending_.push_back({touch, false});
    previous_ = std::move(now);
}

void ContactTracker::Dispatch() {
    std::vector<Event> events;
    events.swap(pending_);
    for (Event& e : events) {
        Touch& t = e.touch;
        if (!Live(t.a) || !Live(t.b)) continue;
        Collider& a = *t.a;
        Collider& b = *t.b;
        if (a.isTrigger() || b.isTrigger()) {
            Deliver(a, [&](Component& r) {
                if (Live(t.b)) e.enter ? r.OnTriggerEnter(*t.b) : r.OnTriggerExit(*t.b);
            });
            Deliver(b, [&](Component& r) {
                if (Live(t.a)) e.enter ? r.OnTriggerEnter(*t.a) : r.OnTriggerExit(*t.a);
            });
            continue;
        }
        Collision forA;
        forA.relativeVelocity = t.relativeVelocity;
        forA.impulse = t.impulse;
        forA.collider = &b;
        forA.rigidbody = b.attachedRigidbody();
        forA.thisCollider = &a;
        forA.contacts = t.points;
        Collision forB = forA;
        forB.relativeVelocity = -t.relativeVelocity;
        forB.impulse = -t.impulse;
        forB.collider = &a;
        forB.rigidbody = a.attachedRigidbody();
        forB.thisCollider = &b;
        for (ContactPoint& p : forB.contacts) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
        Deliver(a, [&](Component& r) {
            if (!Live(t.b)) return;
            e.enter ? r.OnCollisionEnter(forA) : r.OnCollisionExit(forA);
        });
        Deliver(b, [&](Component& r) {
            if (!Live(t.a)) return;
            e.enter ? r.OnCollisionEnter(forB) : r.OnCollisionExit(forB);
        });
    }
}

void ContactTracker::Forget(const Collider& c) {
    for (auto it = previous_.begin(); it != previous_.end();)
        if (it->first.a == c.serial() || it->first.b == c.serial())
            it = previous_.erase(it);
        else
            ++it;
}

}  // namespace engine
