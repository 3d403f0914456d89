#pragma once

namespace engine {

// The engine's clock. The platform feeds it the real time that passed each frame (or a fixed
// step for repeatable runs); everything else derives from that.
class Clock {
  public:
    static constexpr float kMaximumDeltaTime = 0.3333333f;
    static constexpr float kFixedDeltaTime = 0.02f;

    // Starts a frame that took `realDelta` seconds of real time.
    void BeginFrame(double realDelta);

    float deltaTime = 0;          // scaled, capped
    float unscaledDeltaTime = 0;  // capped
    float timeScale = 1;
    double time = 0;  // scaled time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = kFixedDeltaTime;
    double fixedTime = 0;
    long long frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

// Static view of the running engine's clock, as game code reads it.
class Time {
  public:
    static float deltaTime();  // the fixed step while inside a fixed step
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    // Scaled time at the end of the last fixed step (inside a step: at its start).
    static double fixedTime();
    static long long frameCount();
};

}  // namespace engine
