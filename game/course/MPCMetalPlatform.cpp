/*
 * Copies the platform's colours, textures, tilings and strengths into its renderer's property
 * block in a single edit; without a renderer, updating and clearing do nothing.
 */
#include "game/course/MPCMetalPlatform.h"

#include "game/course/PropertyBlockEdit.h"

namespace game {

void MPCMetalPlatform::UpdateMaterialProperty() {
    if (!renderer) return;
    EditPropertyBlock(*renderer, [&](engine::MaterialPropertyBlock& b) {
        b.SetColor("_ColorA", colorA);
        b.SetColor("_ColorB", colorB);
        b.SetColor("_SpecColor", specularColor);
        // A null texture is not written at all. The tilings below are written regardless, so they
        // also act on the textures that come from the material.
        if (maskTexture) b.SetTexture("_MaskTex", maskTexture);
        if (albedoTexture) b.SetTexture("_MainTex", albedoTexture);
        if (normalMap) b.SetTexture("_BumpMap", normalMap);
        b.SetVector("_MaskTex_ST", maskTexTiling);
        b.SetVector("_MainTex_ST", albedoTexTiling);
        b.SetFloat("_NormalStrength", normalStrength);
        b.SetFloat("_AlbedoStrength", albedoStrength);
        b.SetFloat("_Shininess", shininess);
    });
}

void MPCMetalPlatform::ClearMaterialProperty(engine::Renderer& target) {
    ClearPropertyBlock(target);
}

void MPCMetalPlatform::Clear() {
    if (renderer) ClearMaterialProperty(*renderer);
}

}  // namespace game
