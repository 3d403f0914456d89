#include "engine/vehicle/CarTuning.h"

#include "engine/math/Math.h"

namespace engine {

float StatRange::At(int stat) const {
    return math::Lerp(atZero, atHundred, math::Clamp(float(stat), 0.0f, 100.0f) / 100.0f);
}

CarTuning MakeTuning(const CarStats& stats, const CarBehavior& behavior,
                     const CarHandlingRanges& ranges) {
    CarTuning t;
    t.topSpeed = ranges.topSpeed.At(stats.speed);
    t.driveAccel = ranges.driveAccel.At(stats.power);
    t.brakeDecel = ranges.brakeDecel.At(stats.brake);
    t.frontGrip *= behavior.gripScale * (stats.grip > 0 ? stats.grip : 1.0f);
    // Drift trades rear grip for a livelier tail, more so on the handbrake; a preset's drift
    // scale stretches the stat along the same ranges.
    float drift = math::Clamp(float(stats.drift), 0.0f, 100.0f) * behavior.driftScale;
    auto along = [drift](const StatRange& r) {
        return math::Lerp(r.atZero, r.atHundred, drift / 100.0f);
    };
    t.rearGrip = t.frontGrip * along(ranges.rearGripShare);
    t.handbrakeGrip = along(ranges.handbrakeGrip);
    t.maxSteer *= behavior.steerScale;
    t.minSteer *= behavior.steerScale;
    if (stats.airTurn > 0) t.airTurn = stats.airTurn;
    t.airDamping *= behavior.stability;
    t.antiRoll *= behavior.stability;
    return t;
}

}  // namespace engine
