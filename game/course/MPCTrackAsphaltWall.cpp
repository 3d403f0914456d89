/*
 * Feeds the road's colours to its renderers through property blocks, and its dimensions to four
 * child generators. Start writes just the colours, while OnValidate writes the colours and then
 * sets up the geometry. Renderers and generators that are absent are skipped one by one, so a road
 * with fewer pieces still gets the rest.
 */
#include "game/course/MPCTrackAsphaltWall.h"

#include "game/course/CourseGenerators.h"
#include "game/course/PropertyBlockEdit.h"

namespace game {

void MPCTrackAsphaltWall::UpdateMaterialProperty() {
    if (surfaceRenderer) UpdateSurfaceMaterialProperty(*surfaceRenderer);
    if (wallRenderer) UpdateMaterialProperty(*wallRenderer);
    if (fillFirstRenderer) UpdateFillMaterialProperty(*fillFirstRenderer, fillFirstColor);
    if (fillLastRenderer) UpdateFillMaterialProperty(*fillLastRenderer, fillLastColor);
}

void MPCTrackAsphaltWall::UpdateSurfaceMaterialProperty(engine::Renderer& renderer) {
    EditPropertyBlock(renderer, [&](engine::MaterialPropertyBlock& b) {
        b.SetColor("_ColorA", surfaceColorA);
        b.SetColor("_ColorB", surfaceColorB);
    });
}

void MPCTrackAsphaltWall::UpdateMaterialProperty(engine::Renderer& renderer) {
    EditPropertyBlock(renderer, [&](engine::MaterialPropertyBlock& b) {
        b.SetColor("_ColorA", wallColorA);
        b.SetColor("_ColorB", wallColorB);
    });
}

// Writes `_ColorB` alone, so a cap's `_ColorA` stays as its block or material has it.
void MPCTrackAsphaltWall::UpdateFillMaterialProperty(engine::Renderer& renderer,
                                                     const engine::Color& color) {
    EditPropertyBlock(renderer,
                      [&](engine::MaterialPropertyBlock& b) { b.SetColor("_ColorB", color); });
}

void MPCTrackAsphaltWall::ClearMaterialProperty(engine::Renderer& renderer) {
    ClearPropertyBlock(renderer);
}

void MPCTrackAsphaltWall::Clear() {
    if (wallRenderer) ClearMaterialProperty(*wallRenderer);
}

void MPCTrackAsphaltWall::OnValidate() {
    UpdateMaterialProperty();
    SetUpGeometry();
}

void MPCTrackAsphaltWall::SetUpGeometry() {
    engine::SplineMesh* surf = ChildGenerator(transform(), "surf");
    engine::SplineMesh* edgeLeft = ChildGenerator(transform(), "edge_left");
    engine::SplineMesh* edgeRight = ChildGenerator(transform(), "edge_right");
    engine::SplineMesh* wall = ChildGenerator(transform(), "wall");
    // Gives null for a missing generator as well as for a missing channel, so one test covers both
    // below.
    auto channel = [](engine::SplineMesh* g) { return g ? g->GetChannel(0) : nullptr; };

    // The surface and walls are authored for half-width 1; the edges sit 1.02 inside them.
    const float halfWidth = 10 * scale;
    if (auto* c = channel(surf)) c->SetMinScale(engine::Vec3(halfWidth, 1, 1));
    // With scale 1 the half-width is 10, which puts the edges at x -8.98 and 8.98. They are
    // shifted, not stretched like the surface and walls.
    if (edgeLeft) edgeLeft->SetOffset(engine::Vec3(-halfWidth + 1.02f, 0, 0));
    if (edgeRight) edgeRight->SetOffset(engine::Vec3(halfWidth - 1.02f, 0, 0));
    if (auto* c = channel(wall)) c->SetMinScale(engine::Vec3(halfWidth, 1, 1));

    // Both edges share one tiling, and all four pieces take the same segment count.
    const std::pair<engine::SplineMesh*, float> pieces[] = {
        {surf, surfTiling}, {edgeLeft, edgeTiling}, {edgeRight, edgeTiling}, {wall, wallTiling}};
    for (auto [g, tiling] : pieces)
        if (auto* c = channel(g)) c->SetCount(count);
    for (auto [g, tiling] : pieces)
        if (auto* c = channel(g)) c->SetBigUvScaleY(tiling);
    // Rebuilding comes last so that each mesh is made from the width, offset, count and texture
    // scale set above.
    for (auto [g, tiling] : pieces)
        if (g) g->Rebuild();
}

}  // namespace game
