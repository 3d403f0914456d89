#pragma once
// What a car is made of before it drives: catalogue stats, the handling derived from them, the
// ranges that map one onto the other, and the behaviour presets.

namespace engine {

struct CarStats {
    int speed = 50;  // 0..100 each
    int power = 50;
    int brake = 50;
    int drift = 50;
    float airTurn = 0;  // the car's own air control (see CarTuning::airTurn); 0 = the usual
    float grip = 1;     // the tyres' friction against the usual (a rubber compound)
};

// A handling value at stat 0 and at stat 100; stats between are linear.
struct StatRange {
    float atZero;
    float atHundred;
    // `stat` is 0..100 (clamped).
    float At(int stat) const;
};

// How the catalogue stats shape the handling.
struct CarHandlingRanges {
    StatRange topSpeed{28, 56};             // `speed`: units per second
    StatRange driveAccel{5, 12};            // `power`: units per second squared, at low speed
    StatRange brakeDecel{8, 18};            // `brake`: units per second squared
    StatRange rearGripShare{1, 0.82f};      // `drift`: rear grip as a share of the front's
    StatRange handbrakeGrip{0.65f, 0.45f};  // `drift`: rear grip factor with the handbrake on
};

// Handling derived from the stats and the behaviour preset.
struct CarTuning {
    float topSpeed = 40;   // units per second
    float driveAccel = 9;  // at low speed, units per second squared
    float brakeDecel = 12;
    float reverseSpeed = 8;
    float frontGrip = 1.6f;  // friction coefficient
    float rearGrip = 1.6f;
    float handbrakeGrip = 0.45f;  // rear grip factor with the handbrake on
    float springRate = 0;         // per wheel, newtons per unit; 0 = from mass
    float damping = 0;            // per wheel; 0 = from mass
    float antiRoll = 0.6f;        // share of the spring rate
    float maxSteer = 34;          // degrees at standstill
    float minSteer = 9;           // degrees at top speed
    float steerSpeed = 6;         // input units per second
    // In the air the pedals pitch the car and the steering rolls it (spins it with the
    // handbrake held) at `airTurn` radians per second squared at full input, whatever its mass;
    // `airDamping` (per second) slows any turn a little so a let-go key does not tumble on.
    float airTurn = 7;
    float airDamping = 1.1f;
    float downforce = 0.6f;  // per unit speed squared, fraction of mass
    float maxRpm = 7000;
};

// Behaviour presets chosen by index (see VehicleSystem::SetBehavior).
struct CarBehavior {
    const char* name;
    float gripScale;
    float steerScale;
    float driftScale;
    float stability;  // scales the spin damping in the air and the anti-roll
};

// The handling of `stats` under `behavior`.
CarTuning MakeTuning(const CarStats& stats, const CarBehavior& behavior,
                     const CarHandlingRanges& ranges = {});

}  // namespace engine
