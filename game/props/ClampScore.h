#pragma once
// Keeps an interface label over a world object, as the main camera sees it.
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
