#pragma once
// Destroys a set of objects a fixed time after it starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class DestroyMultiObjectDelayed : public engine::Component {
public:
    float duration = 1;
    std::vector<engine::Ref<engine::GameObject>> targets;

    void Start() override;
};

}  // namespace game
