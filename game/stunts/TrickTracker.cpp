/*
 * Turns a stream of per-step samples into jumps through a small state machine. Step opens a jump
 * once neither wheels nor body touch, sums the spin in flight, and after the first touch waits for
 * the car to settle on its wheels. Finish then closes the jump, and for a clean one Score turns
 * the summed angles into tricks. After a spoiled landing nothing counts until the car stands
 * upright on every wheel it has left.
 */
#include "game/stunts/TrickTracker.h"

#include <cmath>

namespace game {
namespace {

// Full turns in `radians`, counting one a little short of 360 degrees as made.
int FullTurns(float radians) {
    float degrees = std::abs(glm::degrees(radians));
    // The slack goes in before the division: 310 degrees give 1 turn, 650 still 1, and 670 give 2.
    return int((degrees + TrickTracker::kTurnSlack) / 360.0f);
}

int RoundTo10(float v) {
    return int(std::lround(v / 10.0f)) * 10;
}

}  // namespace

std::string Trick::Text() const {
    std::string points = " +" + std::to_string(this->points);
    if (turns == 0) {
        // Rounding to whole tenths first carries over correctly: 1.96 s becomes 20 tenths and
        // prints as 2.0.
        int tenths = int(std::lround(seconds * 10));
        return name + " " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s" +
               points;
    }
    return (turns > 1 ? std::to_string(turns) + "x " : std::string()) + name + points;
}

int Jump::points() const {
    int sum = 0;
    for (const Trick& t : tricks) sum += t.points;
    return sum;
}

std::vector<Trick> TrickTracker::Score(const engine::Vec3& turned, float airtime) {
    std::vector<Trick> out;
    auto add = [&](const char* name, int turns, int each) {
        if (turns > 0) out.push_back({name, turns, 0, turns * each});
    };
    // The angle is a net sum, so half a turn forward and half a turn back cancel out and score
    // nothing.
    int flips = FullTurns(turned.x);
    if (turned.x > 0)
        add("FRONT FLIP", flips, kFrontFlipPoints);
    else
        add("BACK FLIP", flips, kBackFlipPoints);
    add("BARREL ROLL", FullTurns(turned.z), kBarrelRollPoints);
    add("SPIN", FullTurns(turned.y), kSpinPoints);
    if (airtime >= kAirTrickSeconds)
        out.push_back({"AIR", 0, airtime, RoundTo10(airtime * kAirPointsPerSecond)});
    return out;
}

void TrickTracker::Reset() {
    state_ = State::Ground;
    airtime_ = touching_ = 0;
    // The settling time and wheel count may stay as they are, because takeoff sets both before
    // they are read.
    turned_ = engine::Vec3(0);
}

Jump TrickTracker::Finish(bool clean) {
    Jump j;
    j.clean = clean;
    j.airtime = airtime_;
    if (clean) j.tricks = Score(turned_, airtime_);
    state_ = clean ? State::Ground : State::Crashed;
    return j;
}

std::optional<Jump> TrickTracker::Step(const Sample& s) {
    bool touch = s.wheelsDown > 0 || s.bodyTouch;
    bool upright = s.tilt <= kCleanTilt;
    switch (state_) {
        case State::Crashed:
            // Stuck on its roof or side until it stands on its wheels again.
            if (s.wheels > 0 && s.wheelsDown >= s.wheels && upright) state_ = State::Ground;
            return std::nullopt;
        case State::Ground:
            if (touch) return std::nullopt;
            state_ = State::Air;
            airtime_ = touching_ = settling_ = 0;
            turned_ = engine::Vec3(0);
            wheels_ = s.wheels;
            // The takeoff step is already flight, so its spin and time are added below.
            [[fallthrough]];
        case State::Air:
            turned_ += s.spin * s.dt;
            if (!touch) {
                airtime_ += s.dt;
                return std::nullopt;
            }
            if (airtime_ < kMinAirtime) {
                state_ = State::Ground;  // a hop over a bump
                return std::nullopt;
            }
            state_ = State::Touching;
            touching_ = 0;
            break;
        case State::Touching:
            turned_ += s.spin * s.dt;
            touching_ += s.dt;
            break;
        case State::Settling:
            // Spin is no longer summed from here on, so rocking on the wheels adds nothing to the
            // tricks.
            settling_ += s.dt;
            // A bounce may lift a wheel; losing one, or tipping over, spoils the landing.
            if (s.wheels < wheels_ || (s.wheelsDown > 0 && !upright)) return Finish(false);
            if (settling_ >= kSettle) return Finish(true);
            return std::nullopt;
    }
    if (s.wheels > 0 && s.wheels >= wheels_ && s.wheelsDown >= s.wheels && upright) {
        state_ = State::Settling;
        settling_ = 0;
        return std::nullopt;
    }
    if (s.wheels < wheels_) return Finish(false);  // it came down hard enough to lose a wheel
    // Until the window runs out the car may bounce or rest on some of its wheels; at 0.02 s a step
    // that is about 20 steps.
    if (touching_ < kLandingWindow) return std::nullopt;
    if (!touch) {
        // Only grazed something: still flying.
        state_ = State::Air;
        // The turn was summed during the touch as well, so the time is added back to match it.
        airtime_ += touching_;
        return std::nullopt;
    }
    return Finish(false);
}

}  // namespace game
