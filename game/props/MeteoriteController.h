#pragma once
// A rock shoved down onto the course; it vanishes on its first contact.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class MeteoriteController : public engine::Component {
public:
    engine::Rigidbody* rb = nullptr;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Hit(engine::Collider& other);
};

}  // namespace game
