#pragma once
// Sets one colour property on one material slot of several renderers.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class MaterialColorControl : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Renderer>> renderers;
    int materialIndex = 0;
    std::string property = "_Color";
    engine::Color color = engine::Color::White();

    void UpdateMaterialProperty();
    void Clear();

    void Start() override { UpdateMaterialProperty(); }
    void OnValidate() override { UpdateMaterialProperty(); }
};

}  // namespace game
