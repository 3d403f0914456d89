#pragma once
// Per-renderer material values are written read-modify-write, so overrides written by others
// survive and one shared material serves every piece.
#include "engine/render/MeshRenderer.h"

namespace game {

template <class Edit>
void EditPropertyBlock(engine::Renderer& renderer, Edit&& edit, int slot = -1) {
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block, slot);
    edit(block);
    renderer.SetPropertyBlock(block, slot);
}

// Removes every override of the renderer (of one slot, or the all-slots block).
inline void ClearPropertyBlock(engine::Renderer& renderer, int slot = -1) {
    EditPropertyBlock(
        renderer, [](engine::MaterialPropertyBlock& b) { b.Clear(); }, slot);
}

// A texture scale written to an "..._ST" property: (x, y, 0, 0).
inline engine::Vec4 Tiling(const engine::Vec2& scale) {
    return {scale.x, scale.y, 0, 0};
}

}  // namespace game
