#pragma once
// Material values of a gutter road. The surface's big texture scale and the mask's v scale
// come as a pair: the mesh's v grows by bumpTiling.y over the whole spline and the mask's v
// scale is divided by it, so the mask repeats maskTiling times along the road whatever the
// surface's density.
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace game {

class MPCGutterTrack : public engine::Component {
  public:
    engine::Ref<engine::Renderer> surfaceRenderer;
    engine::TexturePtr maskTexture;
    engine::Color colorA = engine::Color::White();
    engine::Color colorB = engine::Color::White();
    float maskTiling = 1;
    engine::Vec2 bumpTiling{1, 1};
    float normalStrength = -1;
    float shininess = 0.12f;
    float albedoStrength = 0.125f;

    void UpdateMaterialProperty();
    void ClearMaterialProperty(engine::Renderer& renderer);
    void Clear();

    void Start() override { UpdateMaterialProperty(); }
    void OnValidate() override { UpdateMaterialProperty(); }
};

}  // namespace game
