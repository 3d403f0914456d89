/*
 * Writes the two colours in property over each listed renderer's own material values, pairing
 * renderers and slots by index. Setting property alone shows nothing; UpdateMaterialProperty has
 * to run after it.
 */
#include "game/customize/CarCustomizeKeeper.h"

#include "engine/render/MeshRenderer.h"

namespace game {

int CarCustomizeKeeper::shaderId_Maincolor = engine::PropertyToID("_MainColor");
int CarCustomizeKeeper::shaderId_DecalColor = engine::PropertyToID("_DecalColor");
int CarCustomizeKeeper::shaderId_MainTex = engine::PropertyToID("_MainTex");

void CarCustomizeKeeper::UpdateMaterialProperty() {
    engine::MaterialPropertyBlock block;
    for (size_t i = 0; i < renderers.size(); ++i) {
        engine::Renderer* r = renderers[i].Get();
        // A renderer without a paired slot is left alone: with 3 renderers and 2 indices, the
        // third is skipped.
        if (!r || i >= materialIndices.size()) continue;
        const int slot = materialIndices[i];
        block.Clear();
        // Read-modify-write keeps the slot's other overrides.
        r->GetPropertyBlock(block, slot);
        block.SetColor(shaderId_Maincolor, property.mainColor);
        block.SetColor(shaderId_DecalColor, property.decorColor);
        r->SetPropertyBlock(block, slot);
    }
}

}  // namespace game
