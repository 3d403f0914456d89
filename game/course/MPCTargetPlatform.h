#pragma once
// The target platform's two alternating colours over its four material slots: slots 0 and 1
// the top rings, 2 and 3 the side bands (optionally tiled).
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class MPCTargetPlatform : public engine::Component {
  public:
    engine::Ref<engine::Renderer> renderer;
    engine::Color colorA{0, 0, 0, 0};
    engine::Color colorB{0, 0, 0, 0};
    bool useTiling = false;
    float tiling = 1;

    void UpdateMaterialProperty();

    void Start() override { UpdateMaterialProperty(); }
    void OnValidate() override { UpdateMaterialProperty(); }
};

}  // namespace game
