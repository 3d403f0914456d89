#pragma once
// A blast point: every contact with it pushes the bodies around it away and upwards.
#include "engine/core/Component.h"

namespace game {

class ExplosionController : public engine::Component {
public:
    float radius = 5;
    float power = 10;

    void OnCollisionEnter(const engine::Collision&) override { Blast(); }
    void OnTriggerEnter(engine::Collider&) override { Blast(); }
    void Blast();
};

}  // namespace game
