/*
 * Advances the engine clock once a frame and gives game code static access to it. BeginFrame
 * derives the real, unscaled and scaled times from one real delta, and the Time functions read the
 * current engine's clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Clock::BeginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    realtimeSinceStartup += realDelta;
    // After a stall of 2 seconds real time moves by 2 but unscaledTime by about 0.333; at
    // timeScale 0.5, time and the fixed accumulator move by about 0.167.
    unscaledDeltaTime = static_cast<float>(std::min<double>(realDelta, kMaximumDeltaTime));
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    fixedAccumulator += deltaTime;
    ++frameCount;
}

static Clock& C() {
    return Engine::Current().clock();
}

float Time::deltaTime() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    C().timeScale = std::max(0.0f, scale);
}
float Time::time() {
    return static_cast<float>(C().time);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realtimeSinceStartup);
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
double Time::fixedTime() {
    return C().fixedTime;
}
long long Time::frameCount() {
    return C().frameCount;
}

}  // namespace engine
