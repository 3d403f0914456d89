#pragma once
// Colours and tilings of a road with two side bars, and the segment count of its three
// generators.
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class MPCDotTrack : public engine::Component {
  public:
    engine::Ref<engine::Renderer> surfaceRenderer;
    engine::Ref<engine::Renderer> barRenderer1;
    engine::Ref<engine::Renderer> barRenderer2;
    engine::Color wallColorA = engine::Color::White();
    engine::Color wallColorB = engine::Color::White();
    engine::Vec2 bumpTiling{1, 1};
    engine::Vec2 surfaceMaskTiling{1, 1};
    engine::Vec2 barMaskTiling{1, 1};
    int count = 12;

    void UpdateMaterialProperty();
    void ClearMaterialProperty(engine::Renderer& renderer);
    void Clear();

    void Start() override { UpdateMaterialProperty(); }
    void OnValidate() override;
};

}  // namespace game
