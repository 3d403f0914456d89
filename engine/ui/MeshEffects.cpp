/*
 * Rewrites the triangles a graphic has just built. Shadow and Outline share AddCopies, which puts
 * recoloured, shifted copies under the original, while Gradient only multiplies vertex colours.
 * Effects run in component order, so a Gradient placed after a Shadow tints the copies as well.
 */
#include "engine/ui/MeshEffects.h"

#include <typeinfo>

#include "engine/ui/RectTransform.h"

namespace engine {

void Shadow::AddCopies(UiMesh& mesh, const Vec2* offsets, int copies) const {
    // Both lists are copied first because the mesh is emptied and refilled. With 4 vertices and 4
    // copies, copy k uses indices from 4k and the original moves to 16, for 20 vertices in all.
    const std::vector<UiVertex> original = mesh.vertices;
    const std::vector<uint32_t> originalIdx = mesh.indices;
    auto n = static_cast<uint32_t>(original.size());
    mesh.Clear();
    // Copies first so the original draws on top of them.
    for (int k = 0; k < copies; ++k) {
        for (const UiVertex& v : original) {
            Color c = effectColor;
            if (useGraphicAlpha) c.a *= v.color.a;
            mesh.vertices.push_back({v.position + offsets[k], v.uv, c});
        }
        for (uint32_t i : originalIdx) mesh.indices.push_back(i + n * k);
    }
    mesh.vertices.insert(mesh.vertices.end(), original.begin(), original.end());
    for (uint32_t i : originalIdx) mesh.indices.push_back(i + n * copies);
}

void Shadow::ModifyMesh(UiMesh& mesh) {
    if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
    AddCopies(mesh, &effectDistance, 1);
}

void Outline::ModifyMesh(UiMesh& mesh) {
    if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
    Vec2 d = effectDistance;
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    AddCopies(mesh, offsets, 4);
}

void Gradient::ModifyMesh(UiMesh& mesh) {
    if (!isActiveAndEnabled()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect& r = rt->rect();
    int axis = direction == Direction::Vertical ? 1 : 0;
    float span = r.size()[axis];
    for (UiVertex& v : mesh.vertices) {
        // Measured from the rectangle's lower or left edge: with y from -50 to 50, a vertex at 0
        // gets t = 0.5. A rectangle without extent takes colorFrom throughout.
        float t = span > 0 ? (v.position[axis] - r.min()[axis]) / span : 0;
        v.color = v.color * Color::Lerp(colorFrom, colorTo, t);
    }
}

bool Shadow::AppendGeometryKey(std::vector<uint8_t>& key) const {
    // A further derived effect may read other fields, so it has to supply its own key.
    if (typeid(*this) != typeid(Shadow) && typeid(*this) != typeid(Outline)) return false;
    AppendKey(key, effectColor);
    AppendKey(key, effectDistance);
    AppendKey(key, useGraphicAlpha);
    return true;
}

bool Gradient::AppendGeometryKey(std::vector<uint8_t>& key) const {
    if (typeid(*this) != typeid(Gradient)) return false;
    AppendKey(key, direction);
    AppendKey(key, colorFrom);
    AppendKey(key, colorTo);
    return true;
}

}  // namespace engine
