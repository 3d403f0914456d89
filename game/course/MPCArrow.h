/*
 * Keeps the values as fields and applies them on Start and again on OnValidate, so an edit reaches
 * the renderer.
 */
#pragma once
// Colours and texture tiling of an arrow piece.
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class MPCArrow : public engine::Component {
  public:
    engine::Ref<engine::Renderer> renderer;
    engine::Color colorA = engine::Color::White();
    engine::Color colorB = engine::Color::White();
    // x and y repeat the texture, z and w shift it.
    engine::Vec4 tilingOffset{27, 27, 0, 0};

    void UpdateMaterialProperty();
    void ClearMaterialProperty(engine::Renderer& target);
    void Clear();

    void Start() override { UpdateMaterialProperty(); }
    void OnValidate() override { UpdateMaterialProperty(); }
};

}  // namespace game
