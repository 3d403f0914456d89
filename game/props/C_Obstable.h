#pragma once
// Level data about a prop; it only acts on `isSleeping`.
#include <string>

#include "engine/core/Component.h"

namespace game {

class C_Obstable : public engine::Component {
public:
    std::string obstacleName = "Obstacle";
    int points = 10;
    bool isCrashed = false;
    bool isSleeping = false;

    void Awake() override;
};

}  // namespace game
