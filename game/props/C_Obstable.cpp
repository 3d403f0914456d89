#include "game/props/C_Obstable.h"

#include "engine/physics/Rigidbody.h"

namespace game {

using namespace engine;

void C_Obstable::Awake() {
    if (!isSleeping) return;
    // Children may not count as active yet while the prop itself is being switched on.
    if (auto* body = GetComponentInChildren<Rigidbody>(true)) body->Sleep();
}

}  // namespace game
