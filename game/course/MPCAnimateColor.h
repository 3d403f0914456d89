#pragma once
// Cycles one colour property of a renderer through a palette, one step per `duration`
// seconds, blending each entry into the next and the last back into the first, endlessly.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class MPCAnimateColor : public engine::Component {
  public:
    std::string property;
    float duration = 1;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::vector<engine::Color> colors;
    engine::Tween tween;
    int propertyId = -1;
    int colorCount = 0;
    float time = 0;  // the animation's position, in palette steps
    engine::MaterialPropertyBlock propertyBlock;

    void UpdateColor();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
