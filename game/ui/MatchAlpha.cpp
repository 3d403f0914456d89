/*
 * Copies the alpha alone each frame, leaving the other colour channels untouched; without a source
 * nothing changes.
 */
#include "game/ui/MatchAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void MatchAlpha::LateUpdate() {
    if (!source) return;
    if (auto* g = GetComponent<engine::Graphic>()) g->color.a = source->color.a;
}

}  // namespace game
