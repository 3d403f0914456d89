#pragma once
// Colours of an asphalt road with walls and wall caps, and its geometry: the width and the
// segment count of its four generators (children "surf", "edge_left", "edge_right", "wall")
// and their big texture scales, so texture density stays even on roads of any length.
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class MPCTrackAsphaltWall : public engine::Component {
  public:
    engine::Ref<engine::Renderer> surfaceRenderer;
    engine::Ref<engine::Renderer> wallRenderer;
    engine::Ref<engine::Renderer> fillFirstRenderer;
    engine::Ref<engine::Renderer> fillLastRenderer;
    engine::Color surfaceColorA{0.5098f, 0.5098f, 0.5098f, 1};
    engine::Color surfaceColorB{0.60392f, 0.60392f, 0.60392f, 1};
    engine::Color wallColorA = engine::Color::White();
    engine::Color wallColorB = engine::Color::White();
    engine::Color fillFirstColor = engine::Color::White();
    engine::Color fillLastColor = engine::Color::White();
    int count = 10;
    float scale = 1;
    float surfTiling = 1;
    float edgeTiling = 1;
    float wallTiling = 1;

    void UpdateMaterialProperty();
    void UpdateSurfaceMaterialProperty(engine::Renderer& renderer);
    void UpdateMaterialProperty(engine::Renderer& renderer);
    void UpdateFillMaterialProperty(engine::Renderer& renderer, const engine::Color& color);
    void ClearMaterialProperty(engine::Renderer& renderer);
    void Clear();

    void Start() override { UpdateMaterialProperty(); }
    // Values were set by the level builder: colours, then the geometry.
    void OnValidate() override;

  private:
    void SetUpGeometry();
};

}  // namespace game
