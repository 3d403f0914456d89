/*
 * Writes the surface's material values into its renderer's property block and the matching v scale
 * into the spline generator on the same object. Without a surface renderer neither half is
 * touched.
 */
#include "game/course/MPCGutterTrack.h"

#include "game/course/CourseGenerators.h"
#include "game/course/PropertyBlockEdit.h"

namespace game {

void MPCGutterTrack::UpdateMaterialProperty() {
    if (!surfaceRenderer) return;
    EditPropertyBlock(*surfaceRenderer, [&](engine::MaterialPropertyBlock& b) {
        b.SetTexture("_MaskTex", maskTexture);
        b.SetFloat("_NormalStrenth", normalStrength);
        b.SetFloat("_Shininess", shininess);
        b.SetFloat("_AlbedoStrength", albedoStrength);
        b.SetColor("_ColorA", colorA);
        b.SetColor("_ColorB", colorB);
        b.SetVector("_MainTex_ST", engine::Vec4(bumpTiling.x, 1, 0, 0));
        // With maskTiling 6 and bumpTiling.y 3 the scale is 2, and over a mesh v that runs to 3
        // this gives 6 repeats. bumpTiling.y must not be zero.
        b.SetVector("_MaskTex_ST", engine::Vec4(1, maskTiling / bumpTiling.y, 0, 0));
    });
    // Takes effect at the generator's next rebuild.
    if (engine::SplineMeshChannel* channel = FirstChannel(surfaceRenderer->gameObject()))
        channel->_bigUvScale = engine::Vec2(1, bumpTiling.y);
}

void MPCGutterTrack::ClearMaterialProperty(engine::Renderer& renderer) {
    ClearPropertyBlock(renderer);
}

void MPCGutterTrack::Clear() {
    if (surfaceRenderer) ClearMaterialProperty(*surfaceRenderer);
}

}  // namespace game
