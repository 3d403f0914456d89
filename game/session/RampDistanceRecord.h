#pragma once
// The ramp mode's record: how far from its start a car has flown, measured along the ground.
// The farthest of all runs is kept in the profile (progressData.recordedHighestHeight, the
// ramp record the mode chooser shows as "<metres>m").
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class RampDistanceRecord : public engine::Component {
  public:
    engine::Vec3 origin{0};  // where the car started

    void Update() override;
};

}  // namespace game
