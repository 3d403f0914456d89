#pragma once
// Steps a headless engine with a manual clock, for logic tests.
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class Harness {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    Engine& engine() { return engine_; }
    World& world() { return engine_.world(); }

    void Frame(double dt = kFrame) { engine_.Frame(dt); }
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine_.Frame(dt);
    }
    // Runs frames until at least `seconds` of real time have passed.
    void Seconds(double seconds, double dt = kFrame) {
        double target = engine_.clock().realtimeSinceStartup + seconds - 1e-9;
        while (engine_.clock().realtimeSinceStartup < target) engine_.Frame(dt);
    }

  private:
    Engine engine_;
};

}  // namespace engine
