#pragma once
// Shared set-up for tween tests: a headless engine stepped in exact 1/8 s frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestHarness.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace engine {

struct TweenFixture : ::testing::Test {
    static constexpr double kStep = 0.125;  // exact in binary, so loop ends land on frames
    Harness h;
    std::vector<std::string> events;

    void Run(double seconds) { h.Seconds(seconds, kStep); }
    void SetTimeScale(float scale) { h.engine().clock().timeScale = scale; }

    // A linear tween of `value` to `end`.
    Tween Value(float& value, float end, float seconds) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end,
                          seconds)
            .SetEase(Ease::Linear);
    }
    // Records "<name>:<what>" for each callback of `t`.
    Tween& Record(Tween& t, const std::string& name) {
        return t.OnStart([this, name] { events.push_back(name + ":start"); })
            .OnComplete([this, name] { events.push_back(name + ":complete"); })
            .OnKill([this, name] { events.push_back(name + ":kill"); });
    }
    TweenCallback Note(const std::string& what) {
        return [this, what] { events.push_back(what); };
    }
};

using Events = std::vector<std::string>;

}  // namespace engine
