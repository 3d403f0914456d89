#pragma once
// Walls slide, they do not grab: when the car glances off a wall it keeps most of its speed
// along the wall, and the blow does not spin it round into the wall. Head-on crashes are left
// to the physics. Sits on the player car's root, beside its body.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

class WallGlance : public engine::Component {
  public:
    float keep = 0.9f;           // share of the speed along the wall kept through a glance
    float maxAngle = 50;         // degrees between the car's path and the wall still a glance
    float minSpeed = 4;          // slower touches are left alone
    float wallSteepness = 0.5f;  // contact normals flatter than this (|y|) are walls
    float alignTime = 0.35f;     // seconds in which the car turns to run along the wall

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    int glances() const { return glances_; }

  private:
    engine::Rigidbody* body_ = nullptr;
    engine::Vec3 velocityBefore_{0};
    engine::Vec3 spinBefore_{0};
    int glances_ = 0;
};

}  // namespace game
