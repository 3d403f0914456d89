#include "engine/physics/ContactDispatch.h"

#include <algorithm>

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

bool Live(const Ref<Collider>& c) {
    return c && c->isActiveAndEnabled();
}

template <class Call>
void Deliver(Collider& self, Call&& call) {
    for (auto& r : Receivers(self))
        if (r && r->isActiveAndEnabled()) call(*r);
}

// An object the step did not touch: asleep before it and after it (scenery always is).
// Bullet neither refreshes nor drops the manifold of two such objects.
bool Untouched(const btCollisionObject* o) {
    if (o->isActive()) return false;
    if (o->getUserIndex() != int(BindingKind::Body)) return true;
    return !static_cast<const BodyBinding*>(o->getUserPointer())->activeBeforeStep;
}

const btCollisionObject* ObjectOf(const ColliderBinding* c) {
    if (!c) return nullptr;
    if (c->object) return c->object.get();
    return c->body ? c->body->body.get() : nullptr;
}

}  // namespace

const ContactTracker::Touch* ContactTracker::FindPrevious(const Key& key) const {
    auto end = previous_.begin() + std::ptrdiff_t(previousCount_);
    auto it = std::lower_bound(previous_.begin(), end, key,
                               [](const Touch& t, const Key& k) { return t.key < k; });
    return it != end && it->key == key ? &*it : nullptr;
}

void ContactTracker::Fill(Touch& t, size_t r, size_t groupEnd) {
    t.key = records_[r].key;
    t.points.clear();
    t.impulse = Vec3(0);
    for (size_t g = r; g < groupEnd; ++g) {
        const Record& rec = records_[g];
        auto* m = static_cast<const btPersistentManifold*>(rec.manifold);
        const btManifoldPoint& p = m->getContactPoint(rec.point);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        Vec3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
        Vec3 normal = FromBt(p.m_normalWorldOnB);  // from 1 towards 0
        Vec3 relative = ImpactVelocity(o0, o1, point, normal);
        Vec3 impulse = normal * float(p.getAppliedImpulse());
        if (rec.swapped) {
            normal = -normal;
            relative = -relative;
            impulse = -impulse;
        }
        if (g == r) {
            if (t.a.Get() != rec.c0->owner) t.a.Reset(rec.c0->owner);
            if (t.b.Get() != rec.c1->owner) t.b.Reset(rec.c1->owner);
            t.ca = rec.c0;
            t.cb = rec.c1;
            t.relativeVelocity = relative;
        }
        t.impulse += impulse;
        t.points.push_back({point, normal, float(p.getDistance()), rec.c0->owner, rec.c1->owner});
    }
}

// The usual step: the pairs not kept are exactly the pairs found afresh (nothing began or
// ended), so they are refreshed where they stand and the kept ones are not touched at all.
bool ContactTracker::UpdateInPlace() {
    size_t r = 0;
    for (size_t k = 0; k < previousCount_; ++k) {
        if (kept_[k]) continue;
        if (r == records_.size() || !(records_[r].key == previous_[k].key)) return false;
        while (r < records_.size() && records_[r].key == previous_[k].key) ++r;
    }
    if (r != records_.size()) return false;
    r = 0;
    for (size_t k = 0; k < previousCount_; ++k) {
        if (kept_[k]) continue;
        size_t groupEnd = r;
        while (groupEnd < records_.size() && records_[groupEnd].key == records_[r].key) ++groupEnd;
        Fill(previous_[k], r, groupEnd);
        r = groupEnd;
    }
    return true;
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    records_.clear();
    kept_.assign(previousCount_, 0);
    // Pairs of objects the step left alone stand as they were, without a look at their
    // manifolds: resting props cost one check each.
    for (size_t k = 0; k < previousCount_; ++k) {
        const btCollisionObject* a = ObjectOf(previous_[k].ca);
        const btCollisionObject* b = ObjectOf(previous_[k].cb);
        if (a && b && Untouched(a) && Untouched(b)) kept_[k] = 1;
    }
    uint32_t order = 0;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (Untouched(o0) && Untouched(o1)) continue;
        // Bullet leaves the manifold of two resting objects untouched: the pairs it held last
        // step still stand, and are only marked as kept.
        bool resting = !o0->isActive() && !o1->isActive();
        Key lastKept{~uint64_t{0}, ~uint64_t{0}};
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchDistance) continue;
            ColliderBinding* c0 = ColliderOf(o0, p.m_index0);
            ColliderBinding* c1 = ColliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool swapped = c0->owner->serial() > c1->owner->serial();
            if (swapped) std::swap(c0, c1);
            Key key{c0->owner->serial(), c1->owner->serial()};
            if (resting) {
                if (key == lastKept) continue;  // one lookup for all of a pair's points
                if (const Touch* t = FindPrevious(key)) {
                    kept_[size_t(t - previous_.data())] = 1;
                    lastKept = key;
                    continue;
                }
            }
            records_.push_back({key, order++, m, j, c0, c1, swapped});
        }
    }
    std::sort(records_.begin(), records_.end(), [](const Record& x, const Record& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    if (UpdateInPlace()) return;

    // The kept pairs and the freshly gathered ones, merged in key order.
    size_t count = 0;
    size_t r = 0, k = 0;
    while (true) {
        while (k < previousCount_ && !kept_[k]) ++k;
        bool haveKept = k < previousCount_, haveFresh = r < records_.size();
        if (!haveKept && !haveFresh) break;
        if (current_.size() <= count) current_.emplace_back();
        Touch& t = current_[count++];
        if (haveKept && (!haveFresh || !(records_[r].key < previous_[k].key))) {
            // A pair at rest keeps last step's picture of itself. Moved, not copied: a kept
            // pair never produces an exit from the old list.
            Touch& before = previous_[k];
            t.key = before.key;
            std::swap(t.a, before.a);
            std::swap(t.b, before.b);
            t.ca = before.ca;
            t.cb = before.cb;
            std::swap(t.points, before.points);
            t.relativeVelocity = before.relativeVelocity;
            t.impulse = before.impulse;
            // Points of the same pair from a moving manifold add nothing to a kept picture.
            while (r < records_.size() && records_[r].key == t.key) ++r;
            ++k;
            continue;
        }
        size_t groupEnd = r;
        while (groupEnd < records_.size() && records_[groupEnd].key == records_[r].key) ++groupEnd;
        Fill(t, r, groupEnd);
        r = groupEnd;
    }

    // Both lists are sorted: one merge finds what began and what ended, in key order.
    for (size_t i = 0, j = 0; i < count; ++i) {
        while (j < previousCount_ && previous_[j].key < current_[i].key) ++j;
        if (j == previousCount_ || !(previous_[j].key == current_[i].key))
            pending_.push_back({current_[i], true});
    }
    for (size_t j = 0, i = 0; j < previousCount_; ++j) {
        while (i < count && current_[i].key < previous_[j].key) ++i;
        if (i == count || !(current_[i].key == previous_[j].key))
            pending_.push_back({previous_[j], false});
    }
    std::swap(previous_, current_);
    previousCount_ = count;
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
    auto end = previous_.begin() + std::ptrdiff_t(previousCount_);
    auto kept = std::stable_partition(previous_.begin(), end, [&](const Touch& t) {
        return t.key.a != c.serial() && t.key.b != c.serial();
    });
    previousCount_ = size_t(kept - previous_.begin());
}

}  // namespace engine
