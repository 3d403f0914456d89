#pragma once
// Small course pieces for the modifier and controller tests: a straight spline along +Z on a
// root object, and generator children with one channel each.
#include <string>

#include "engine/core/TestHarness.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/MeshBuilder.h"
#include "engine/spline/SplineMesh.h"

namespace game::testing {

inline engine::GameObject* MakeSplineRoot(const std::string& name, float length = 20) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::Spline>()->SetPoints(
        {{engine::Vec3(0)}, {engine::Vec3(0, 0, length)}});
    return root;
}

// A flat 2 x 1 sample of four vertices (two rows), v from 0 to 1 along it.
inline engine::MeshPtr QuadSample() {
    engine::MeshBuilder b;
    engine::ExtrudeProfile(b, {{{-1, 0}, {0, 1}, 0}, {{1, 0}, {0, 1}, 1}}, 0, 2);
    return b.Finish("quad");
}

inline engine::SplineMesh* AddPiece(engine::GameObject& root, const std::string& name,
                                    engine::MeshPtr sample, int count) {
    engine::GameObject* o = engine::GameObject::Create(name, &root.transform());
    o->AddComponent<engine::MeshRenderer>();
    auto* g = o->AddComponent<engine::SplineMesh>();
    g->AddChannel().AddMesh(std::move(sample));
    g->GetChannel(0)->SetCount(count);
    g->Rebuild();
    return g;
}

inline engine::MeshRenderer* RendererOf(engine::Component* c) {
    return c->GetComponent<engine::MeshRenderer>();
}

inline engine::MaterialPropertyBlock BlockOf(const engine::Renderer& r, int slot = -1) {
    engine::MaterialPropertyBlock b;
    r.GetPropertyBlock(b, slot);
    return b;
}

}  // namespace game::testing
