#pragma once
// A loose piece that sleeps until something other than another piece knocks it.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class C_Fragments : public engine::Component {
public:
    engine::Rigidbody* rigid = nullptr;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
