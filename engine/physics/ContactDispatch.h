#pragma once
// Contact bookkeeping: after each step the touching collider pairs are compared with the
// previous step's, and enter and exit calls go out in a stable order (by collider creation).
#include <compare>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

namespace engine {
struct ColliderBinding;
}

namespace engine {

class Collider;
class Rigidbody;

class ContactTracker {
  public:
    void Collect(btCollisionDispatcher& dispatcher);
    void Dispatch();
    // A collider left the world: a later return is a new contact.
    void Forget(const Collider& c);
    void Forget(const Rigidbody&) {}

  private:
    struct Key {
        uint64_t a = 0, b = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Touch {
        Key key;
        Ref<Collider> a, b;
        ColliderBinding* ca = nullptr;  // a's and b's, valid while they are in the world
        ColliderBinding* cb = nullptr;
        std::vector<ContactPoint> points;  // as seen from a
        Vec3 relativeVelocity{0};          // b relative to a, before the step
        Vec3 impulse{0};
    };
    struct Event {
        Touch touch;
        bool enter = true;
    };
    // One touching contact point of a moving pair, gathered before they are grouped by
    // collider pair.
    struct Record {
        Key key;
        uint32_t order = 0;  // discovery order, kept within a pair
        const void* manifold = nullptr;
        int point = -1;
        ColliderBinding* c0 = nullptr;
        ColliderBinding* c1 = nullptr;
        bool swapped = false;
    };

    const Touch* FindPrevious(const Key& key) const;
    // Builds a touch from the records [r, groupEnd) of one pair.
    void Fill(Touch& t, size_t r, size_t groupEnd);
    bool UpdateInPlace();

    // The touches of the last step and of this one, sorted by key. Slots are reused from step
    // to step (their point lists and handles too), so a steady world allocates nothing.
    std::vector<Touch> previous_, current_;
    size_t previousCount_ = 0;
    std::vector<Record> records_;
    std::vector<uint8_t> kept_;  // per last-step touch: a resting pair that still stands
    std::vector<Event> pending_;
};

}  // namespace engine
