#pragma once
// A wall or prop that shatters when the car hits it hard enough: it switches itself off and
// its pre-broken pieces on.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class BreakableObstacle : public engine::Component {
public:
    float relativeSpeedThreshold = 25;
    engine::Ref<engine::GameObject> pieceContainer;  // pre-broken pieces, inactive until then
    engine::Ref<engine::AudioSource> sfx;            // optional

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
