#pragma once
// Shakes its object around where it stood, by a curve over the shake's duration, then puts it
// back. Setting `start` begins a shake.
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace game {

class Shake : public engine::Component {
public:
    bool start = false;
    engine::AnimationCurve curve;  // amplitude over normalised time [0, 1]
    float duration = 1;

    void Update() override;

private:
    engine::Routine ShakeRoutine();
};

}  // namespace game
