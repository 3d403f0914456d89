/*
 * Colours a mesh segment by segment from a repeating palette, and writes the surface's material
 * values through a property block. OnValidate writes the material values, looks up the surface's
 * generator when none was assigned, passes on the segment count and then paints the mesh the
 * generator holds.
 */
#include "game/course/TrackMetalRainbowMeshModifier.h"

#include "game/course/CourseGenerators.h"
#include "game/course/PropertyBlockEdit.h"

namespace game {

void TrackMetalRainbowMeshModifier::ModifyMesh(engine::MeshGenerator& generator) {
    const engine::MeshPtr& mesh = generator.mesh();
    const int perSegment = SegmentVertexCount(generator);
    // An empty palette is bad course data; leave the mesh as it is rather than divide by 0.
    if (!mesh || perSegment <= 0 || colors.empty()) return;
    const int vertexCount = mesh->vertexCount();
    const int segments = vertexCount / perSegment;
    const int paletteSize = static_cast<int>(colors.size());
    // Vertices beyond the last whole segment keep this transparent black: with 10 vertices and 4
    // per segment, the last 2 are not painted.
    std::vector<engine::Color> painted(vertexCount, engine::Color(0, 0, 0, 0));
    for (int i = 0; i < segments; ++i) {
        // C++ `%` keeps the sign of the dividend, so the second step lifts a negative result into
        // range: start -1 with 3 colours gives -1, then 2.
        int index = ((startColorIndex + i) % paletteSize + paletteSize) % paletteSize;
        std::fill_n(painted.begin() + i * perSegment, perSegment, colors[index]);
    }
    mesh->colors = std::move(painted);
    mesh->MarkChanged();
}

void TrackMetalRainbowMeshModifier::UpdateMaterialProperty() {
    if (!surfaceRenderer) return;
    EditPropertyBlock(*surfaceRenderer, [&](engine::MaterialPropertyBlock& b) {
        b.SetTexture("_NormalMap", normalMap);
        b.SetFloat("_NormalStrenth", normalStrength);
        b.SetFloat("_Shininess", shininess);
        b.SetFloat("_AlbedoStrength", albedoStrength);
        b.SetVector("_MainTex_ST", Tiling(bumpTiling));
    });
}

void TrackMetalRainbowMeshModifier::ClearMaterialProperty(engine::Renderer& renderer) {
    ClearPropertyBlock(renderer);
}

void TrackMetalRainbowMeshModifier::Clear() {
    if (surfaceRenderer) ClearMaterialProperty(*surfaceRenderer);
}

void TrackMetalRainbowMeshModifier::OnValidate() {
    if (surfaceRenderer) {
        UpdateMaterialProperty();
        const engine::GameObject& surface = surfaceRenderer->gameObject();
        if (!meshGenerator) meshGenerator = surface.GetComponent<engine::MeshGenerator>();
        if (engine::SplineMeshChannel* channel = FirstChannel(surface))
            channel->SetCount(resolution);
    }
    if (meshGenerator) ModifyMesh(*meshGenerator);
}

}  // namespace game
