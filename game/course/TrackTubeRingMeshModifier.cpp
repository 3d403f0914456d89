/*
 * Picks a direction for each tube segment and remaps the segment's v with a linear formula.
 * ModifyMesh changes v in place, so it expects freshly generated values: a second pass over the
 * same mesh would turn a v of 1 in region A from 0.49 into 0.2401. OnValidate updates the colours,
 * then the counts and scales, and rebuilds last.
 */
#include "game/course/TrackTubeRingMeshModifier.h"

#include <algorithm>

#include "game/course/CourseGenerators.h"
#include "game/course/PropertyBlockEdit.h"

namespace game {
namespace {

using UVDirection = TrackTubeRingMeshModifier::UVDirection;

// v -> c + b * v for each direction.
struct Mapping {
    float c, b;
};
constexpr Mapping kMappings[] = {{0, 1}, {0, 0.49f}, {0.5f, 0.49f}, {1, -1}};

}  // namespace

// The first and last segments are forced to the start and end settings, and the start wins when
// there is just one. Between them a transition falls on each multiple of `pad` and settles in the
// segment after it. With start A and end B, pad 3 and 7 segments give A, A, A, AB, B, B, B, while
// pad 1 and 5 segments give A, AB, BA, AB, B. A pad below 1 repeats the start direction.
std::vector<UVDirection> TrackTubeRingMeshModifier::Directions(int segments) const {
    std::vector<UVDirection> out;
    out.reserve(segments > 0 ? segments : 0);
    UVDirection d = startUvDirection;
    for (int i = 0; i < segments; ++i) {
        if (i == 0) {
            d = startUvDirection;
        } else if (i == segments - 1) {
            d = endUvDirection;
        } else if (pad >= 1) {
            int r = i % pad;
            if (r == 1) {
                if (d == UVDirection::AB)
                    d = UVDirection::B;
                else if (d == UVDirection::BA)
                    d = UVDirection::A;
            } else if (r == 0) {
                d = (d == UVDirection::AB || d == UVDirection::B) ? UVDirection::BA
                                                                  : UVDirection::AB;
            }
        }
        out.push_back(d);
    }
    return out;
}

void TrackTubeRingMeshModifier::ModifyMesh(engine::MeshGenerator& meshGenerator) {
    const engine::MeshPtr& mesh = meshGenerator.mesh();
    const int perSegment = SegmentVertexCount(meshGenerator);
    if (!mesh || perSegment <= 0) return;
    auto& uv = mesh->uv[0];
    const int segments = mesh->vertexCount() / perSegment;
    // Stops at the last whole segment, so `k / perSegment` stays within `directions`.
    const int mapped = std::min(static_cast<int>(uv.size()), segments * perSegment);
    const std::vector<UVDirection> directions = Directions(segments);
    for (int k = 0; k < mapped; ++k) {
        const Mapping m = kMappings[static_cast<int>(directions[k / perSegment])];
        uv[k].y = m.c + m.b * uv[k].y;
    }
    mesh->MarkChanged();
}

void TrackTubeRingMeshModifier::UpdateMaterialProperty() {
    const engine::Transform& tube = transform();
    for (int child = 0; child < 3; ++child) {
        engine::Transform* t = tube.GetChild(child);
        auto* renderer = t ? t->gameObject().GetComponent<engine::Renderer>() : nullptr;
        if (!renderer) continue;
        EditPropertyBlock(*renderer, [&](engine::MaterialPropertyBlock& b) {
            b.SetColor("_ColorA", colorA);
            b.SetColor("_ColorB", colorB);
            if (child == 0) b.SetVector("_MainTex_ST", Tiling(surfaceNormalTiling));
        });
    }
}

void TrackTubeRingMeshModifier::OnValidate() {
    UpdateMaterialProperty();
    engine::SplineMesh* surfaces[] = {ChildGenerator(transform(), 0),
                                      ChildGenerator(transform(), 2)};
    engine::SplineMesh* rings = ChildGenerator(transform(), 1);
    for (engine::SplineMesh* g : surfaces)
        if (auto* channel = g ? g->GetChannel(0) : nullptr) {
            channel->SetCount(count);
            channel->SetBigUvScaleY(maskTiling);
        }
    if (auto* channel = rings ? rings->GetChannel(0) : nullptr) channel->SetCount(ringCount);
    for (engine::SplineMesh* g : {surfaces[0], surfaces[1], rings})
        if (g) g->Rebuild();
}

}  // namespace game
