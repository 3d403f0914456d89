#pragma once
// Helpers of unattended runs in the play scene. With --autopilot on a built-in course, a small
// driver holds a cruise speed and steers back onto the course's line along +X; it drives
// through the car's own controls, so only while the player could (not during the intro, not
// after the landing). A level that brings its own autopilot ("Autopilot" under its root) is
// left to it. A headless run prints one line with the level's result.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/vehicle/DriveInput.h"

namespace engine {
class CarController;
}

namespace scenes::play {

class PlayRun : public engine::Component {
  public:
    static constexpr float kCruiseSpeed = 29;  // units per second

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // "level track 1: won in 21.4 s", "level ramp 2: lost at 12.0 s".
    static std::string ResultLine(bool ramp, int levelNumber, bool won, float seconds);
    // The course driver's commands for `car`.
    static engine::DriveInput CourseDriver(const engine::CarController& car);

  private:
    void Report();
    bool reported_ = false;
    bool driving_ = false;
    std::function<engine::DriveInput()> previousReader_;
    float finishedAt_ = -1;
};

}  // namespace scenes::play
