#pragma once
// Counts what a car does in the air from its rotation: the turn about each of its own axes is
// the angular velocity integrated step by step, so a flip is a full turn about the car's side,
// a barrel roll one about its length, a spin one about its roof. A jump is scored only when it
// ends in a clean landing: every wheel it took off with down within a few steps of the first
// touch, the car's up close to the ground's normal, and so for a moment (a landing that knocks a
// wheel off is no landing). A landing on the roof or a side scores nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace game {

struct Trick {
    std::string name;   // "BACK FLIP", "AIR"
    int turns = 0;      // full turns; 0 for airtime
    float seconds = 0;  // airtime, for "AIR"
    int points = 0;
    // "BACK FLIP +500", "2x BACK FLIP +1000", "AIR 1.6 s +160"
    std::string Text() const;
};

struct Jump {
    bool clean = false;
    float airtime = 0;
    std::vector<Trick> tricks;  // none unless clean
    int points() const;
};

class TrickTracker {
  public:
    // Points a full turn (or a second in the air) is worth.
    static constexpr int kFrontFlipPoints = 600;
    static constexpr int kBackFlipPoints = 500;
    static constexpr int kBarrelRollPoints = 400;
    static constexpr int kSpinPoints = 300;
    static constexpr int kAirPointsPerSecond = 100;
    static constexpr float kMinAirtime = 0.4f;     // a shorter hop is no jump
    static constexpr float kAirTrickSeconds = 1;   // airtime scores from this long
    static constexpr float kLandingWindow = 0.4f;  // all wheels down within this of the touch
    static constexpr float kSettle = 0.2f;         // and staying down, whole, this long
    static constexpr float kCleanTilt = 25;        // degrees between up and the ground's normal
    static constexpr float kTurnSlack = 60;        // degrees short of a full turn that still count

    // What the car is doing in one fixed step.
    struct Sample {
        float dt = 0.02f;
        int wheelsDown = 0;      // wheels on the ground
        int wheels = 4;          // wheels still on the car
        engine::Vec3 spin{0};    // angular velocity in the car's own axes (x side: + nose
                                 // down; y roof: + nose right; z length: + right side up), rad/s
        float tilt = 0;          // degrees between the car's up and the ground under its wheels
        bool bodyTouch = false;  // the body itself met solid ground this step
    };

    // Feeds one step; the jump it ends, if any.
    std::optional<Jump> Step(const Sample& s);
    // Forgets any jump in progress (the car was put back on the road).
    void Reset();

    bool airborne() const {
        return state_ == State::Air || state_ == State::Touching || state_ == State::Settling;
    }
    float airtime() const { return airtime_; }
    // Radians turned about each own axis since the car left the ground.
    engine::Vec3 turned() const { return turned_; }

    // The tricks of a clean jump that turned `turned` radians in `airtime` seconds.
    static std::vector<Trick> Score(const engine::Vec3& turned, float airtime);

  private:
    enum class State { Ground, Air, Touching, Settling, Crashed };
    Jump Finish(bool clean);

    State state_ = State::Ground;
    float airtime_ = 0;
    float touching_ = 0;
    float settling_ = 0;
    int wheels_ = 0;  // wheels on the car when it left the ground
    engine::Vec3 turned_{0};
};

}  // namespace game
