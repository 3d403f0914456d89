#pragma once
// Stays where the player's car is.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    void Start() override;
    void Update() override;
};

}  // namespace game
