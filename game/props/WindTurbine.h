#pragma once
// Turns a wind turbine's blade body at a steady rate from a random starting angle.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class WindTurbine : public engine::Component {
public:
    float speed = 30;  // degrees per second
    float startAngle = 0;
    bool randomizeStartAngle = true;  // kept for the scene data; the start is always random
    engine::Ref<engine::Rigidbody> bladeRigidbody;

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Quat perStep_{1, 0, 0, 0};
};

}  // namespace game
