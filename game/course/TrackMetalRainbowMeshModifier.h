#pragma once
// Paints each segment of a metal road with the next palette colour, and sets the road
// surface's material values.
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/spline/MeshGenerator.h"

namespace game {

class TrackMetalRainbowMeshModifier : public engine::MeshGeneratorOverrider {
  public:
    engine::Ref<engine::MeshGenerator> meshGenerator;
    engine::Ref<engine::MeshRenderer> surfaceRenderer;
    int startColorIndex = 0;
    std::vector<engine::Color> colors;
    engine::TexturePtr normalMap;
    engine::Vec2 bumpTiling{1, 1};
    float normalStrength = -1;
    float shininess = 0.12f;
    float albedoStrength = 0.125f;
    int resolution = 4;

    void ModifyMesh(engine::MeshGenerator& generator) override;
    void UpdateMaterialProperty();
    void ClearMaterialProperty(engine::Renderer& renderer);
    void Clear();

    void Start() override { UpdateMaterialProperty(); }
    void OnValidate() override;
};

}  // namespace game
