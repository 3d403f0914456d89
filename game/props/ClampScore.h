#pragma once
// Keeps an interface label over a world object, as the main camera sees it. The label may sit
// anywhere under a canvas (whatever its scale); it is placed through its parent's rectangle.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace game {

class ClampScore : public engine::Component {
  public:
    engine::Ref<engine::GameObject> goScore;
    engine::Vec3 offset{0};

    void Update() override;
};

}  // namespace game
