#pragma once
// A headless engine with one 1000 x 1000 canvas laid out at scale 1, stepped in 1/8 s frames.
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

struct UiFixture : ::testing::Test {
    static constexpr double kStep = 0.125;
    engine::Harness h;
    engine::UiSystem& ui = h.engine().System<engine::UiSystem>();
    engine::GameObject* canvas = nullptr;

    UiFixture() {
        ui.screenSizeOverride = {1000, 1000};
        canvas = engine::GameObject::Create("canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    // A centred element of the given size under `parent` (the canvas by default).
    engine::RectTransform* Element(const char* name, engine::Vec2 size,
                                   engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, &(parent ? parent : canvas)->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
    void Run(double seconds) { h.Seconds(seconds, kStep); }
    void SetTimeScale(float scale) { h.engine().clock().timeScale = scale; }
    void Touch(engine::Vec2 at, engine::TouchPhase phase) {
        h.engine().System<engine::EventSystem>().ProcessTouch({0, at, engine::Vec2(0), phase});
    }
};

}  // namespace game
