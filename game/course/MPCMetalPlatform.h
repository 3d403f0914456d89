/*
 * Holds one platform's look in fields and applies it on Start and on OnValidate. The values go to
 * the renderer's property block and not into the material, so platforms sharing a material can
 * still differ.
 */
#pragma once
// Material values of a metal platform; textures left empty keep the material's own.
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace game {

class MPCMetalPlatform : public engine::Component {
  public:
    engine::Ref<engine::Renderer> renderer;
    engine::Color colorA = engine::Color::White();
    engine::Color colorB = engine::Color::White();
    engine::Color specularColor = engine::Color::White();
    engine::TexturePtr maskTexture;
    engine::TexturePtr albedoTexture;
    engine::TexturePtr normalMap;
    // x and y scale the texture and z and w shift it, so 1, 1, 0, 0 changes nothing.
    engine::Vec4 maskTexTiling{1, 1, 0, 0};
    engine::Vec4 albedoTexTiling{1, 1, 0, 0};
    float normalStrength = 1;
    float albedoStrength = 0.125f;
    float shininess = 1;

    void UpdateMaterialProperty();
    void ClearMaterialProperty(engine::Renderer& target);
    void Clear();

    void Start() override { UpdateMaterialProperty(); }
    void OnValidate() override { UpdateMaterialProperty(); }
};

}  // namespace game
