#pragma once
// Switches its own object off as soon as it is created (authoring helpers, hidden spares).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class DeactivateOnAwake : public engine::Component {
public:
    void Awake() override { gameObject().SetActive(false); }
};

}  // namespace game
