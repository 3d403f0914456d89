#pragma once
// Tilings and side colours of an asphalt road surface with side and edge strips; its four
// child generators (0 surface, 1 and 2 edges, 3 second edge) get the segment count and big
// texture scales.
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class MPCTrackAsphaltSurface : public engine::Component {
  public:
    engine::Ref<engine::Renderer> surfRenderer;
    engine::Ref<engine::Renderer> sideRenderer;
    engine::Color sideColorA = engine::Color::White();
    engine::Color sideColorB = engine::Color::White();
    engine::Vec2 surfNormalTiling{3, 6};
    engine::Vec2 sideNormalTiling{0.4f, 6};
    int count = 20;
    float surfTiling = 1;
    float edgeTiling = 1;
    float edge2Tiling = 1;

    void UpdateMaterialProperty();
    void ClearMaterialProperty(engine::Renderer& renderer);
    void Clear();

    void Start() override { UpdateMaterialProperty(); }
    void OnValidate() override;
};

}  // namespace game
