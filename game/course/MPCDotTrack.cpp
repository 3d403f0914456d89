/*
 * Gives a road surface and its two side bars the same pair of colours, with one tiling for the
 * surface mask and another for the bars. OnValidate also passes the shared segment count to the
 * generator beside each renderer, while Start leaves the generators alone. An unset renderer is
 * skipped without affecting the others.
 */
#include "game/course/MPCDotTrack.h"

#include "game/course/CourseGenerators.h"
#include "game/course/PropertyBlockEdit.h"

namespace game {

void MPCDotTrack::UpdateMaterialProperty() {
    if (surfaceRenderer)
        EditPropertyBlock(*surfaceRenderer, [&](engine::MaterialPropertyBlock& b) {
            b.SetColor("_ColorA", wallColorA);
            b.SetColor("_ColorB", wallColorB);
            b.SetVector("_MainTex_ST", Tiling(surfaceMaskTiling));
            b.SetVector("_BumpMap_ST", Tiling(bumpTiling));
        });
    // The list holds pointers to the refs, so *bar tests whether a ref is set and **bar is the
    // renderer itself.
    for (auto* bar : {&barRenderer1, &barRenderer2})
        if (*bar)
            EditPropertyBlock(**bar, [&](engine::MaterialPropertyBlock& b) {
                b.SetColor("_ColorA", wallColorA);
                b.SetColor("_ColorB", wallColorB);
                b.SetVector("_MainTex_ST", Tiling(barMaskTiling));
            });
}

void MPCDotTrack::ClearMaterialProperty(engine::Renderer& renderer) {
    ClearPropertyBlock(renderer);
}

void MPCDotTrack::Clear() {
    for (auto* r : {&surfaceRenderer, &barRenderer1, &barRenderer2})
        if (*r) ClearMaterialProperty(**r);
}

void MPCDotTrack::OnValidate() {
    UpdateMaterialProperty();
    // A changed count rebuilds the generator by itself, after this frame's updates.
    for (auto* r : {&surfaceRenderer, &barRenderer1, &barRenderer2})
        if (*r)
            if (engine::SplineMeshChannel* channel = FirstChannel((*r)->gameObject()))
                channel->SetCount(count);
}

}  // namespace game
