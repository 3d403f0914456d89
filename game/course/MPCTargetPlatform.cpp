#include "game/course/MPCTargetPlatform.h"

namespace game {

void MPCTargetPlatform::UpdateMaterialProperty() {
    if (!renderer) return;
    // Each slot's block starts empty: the platform owns all of its slots' overrides.
    auto write = [&](int slot, const char* property, const engine::Color& color, bool tiled) {
        engine::MaterialPropertyBlock block;
        block.SetColor(property, color);
        if (tiled) block.SetVector("_MainTex_ST", engine::Vec4(tiling, tiling, 0, 0));
        renderer->SetPropertyBlock(block, slot);
    };
    write(0, "_Color", colorA, false);
    write(1, "_Color", colorB, false);
    write(2, "_ColorB", colorA, useTiling);
    write(3, "_ColorB", colorB, useTiling);
}

}  // namespace game
