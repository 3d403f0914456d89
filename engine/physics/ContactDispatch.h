#pragma once
// Contact bookkeeping: after each step the touching collider pairs are compared with the
// previous step's, and enter and exit calls go out in a stable order (by collider creation).
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;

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
        Ref<Collider> a, b;
        std::vector<ContactPoint> points;  // as seen from a
        Vec3 relativeVelocity{0};          // b relative to a, before the step
        Vec3 impulse{0};
    };
    struct Event {
        Touch touch;
        bool enter = true;
    };

    std::map<Key, Touch> previous_;
    std::vector<Event> pending_;
};

}  // namespace engine
