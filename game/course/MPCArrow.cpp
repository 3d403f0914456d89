/*
 * Writes the arrow's two colours and its tiling into the renderer's property block; when no
 * renderer is set, both the update and Clear do nothing.
 */
#include "game/course/MPCArrow.h"

#include "game/course/PropertyBlockEdit.h"

namespace game {

void MPCArrow::UpdateMaterialProperty() {
    if (!renderer) return;
    EditPropertyBlock(*renderer, [&](engine::MaterialPropertyBlock& b) {
        b.SetColor("_ColorA", colorA);
        b.SetColor("_ColorB", colorB);
        b.SetVector("_MainTex_ST", tilingOffset);
    });
}

void MPCArrow::ClearMaterialProperty(engine::Renderer& target) {
    ClearPropertyBlock(target);
}

void MPCArrow::Clear() {
    if (renderer) ClearMaterialProperty(*renderer);
}

}  // namespace game
