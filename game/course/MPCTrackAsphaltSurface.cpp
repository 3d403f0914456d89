/*
 * Sets the side's colours and tiling and the surface's tiling through property blocks. OnValidate
 * goes further: it gives the generators on the first four children their segment count and texture
 * scale and then rebuilds them.
 */
#include "game/course/MPCTrackAsphaltSurface.h"

#include "game/course/CourseGenerators.h"
#include "game/course/PropertyBlockEdit.h"

namespace game {

void MPCTrackAsphaltSurface::UpdateMaterialProperty() {
    if (sideRenderer)
        EditPropertyBlock(*sideRenderer, [&](engine::MaterialPropertyBlock& b) {
            b.SetColor("_ColorA", sideColorA);
            b.SetColor("_ColorB", sideColorB);
            b.SetVector("_MainTex_ST", Tiling(sideNormalTiling));
        });
    // The surface renderer is required course data; a piece without it just keeps its look.
    if (surfRenderer)
        EditPropertyBlock(*surfRenderer, [&](engine::MaterialPropertyBlock& b) {
            b.SetVector("_MainTex_ST", Tiling(surfNormalTiling));
        });
}

void MPCTrackAsphaltSurface::ClearMaterialProperty(engine::Renderer& renderer) {
    ClearPropertyBlock(renderer);
}

void MPCTrackAsphaltSurface::Clear() {
    if (sideRenderer) ClearMaterialProperty(*sideRenderer);
}

void MPCTrackAsphaltSurface::OnValidate() {
    UpdateMaterialProperty();
    // Pairs a child index with its v scale: 1 and 2 share edgeTiling, while 0 and 3 have their
    // own. Reordering the children would hand the scales to the wrong pieces.
    const std::pair<int, float> pieces[] = {
        {0, surfTiling}, {2, edgeTiling}, {1, edgeTiling}, {3, edge2Tiling}};
    for (auto [child, tiling] : pieces)
        if (engine::SplineMesh* g = ChildGenerator(transform(), child))
            if (auto* channel = g->GetChannel(0)) {
                channel->SetCount(count);
                channel->SetBigUvScaleY(tiling);
            }
    // Rebuilding is a second pass, so it begins only after the channels have their new values.
    for (auto [child, tiling] : pieces)
        if (engine::SplineMesh* g = ChildGenerator(transform(), child)) g->Rebuild();
}

}  // namespace game
