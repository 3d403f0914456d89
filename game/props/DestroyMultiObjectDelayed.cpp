/*
 * Copies the target list at start, so later edits to it do not change what gets destroyed.
 */
#include "game/props/DestroyMultiObjectDelayed.h"

#include "engine/core/Engine.h"

namespace game {

void DestroyMultiObjectDelayed::Start() {
    auto victims = targets;
    Invoke("DestroyTargets", duration, [victims] {
        for (const auto& t : victims)
            if (t) engine::Destroy(t.Get());
    });
}

}  // namespace game
