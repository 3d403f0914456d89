/*
 * Runs the widget gallery without a window and checks its batching, tabs, shine and slider. The
 * fixture builds the gallery on a bare canvas, while the slider test loads the registered scene
 * instead. The tests queue simulated input, run frames so that the systems take it in, and then
 * read the widgets' state. Input is static and outlives a harness, so it is reset before and after
 * use to keep one test's touches out of the next.
 */
#include <gtest/gtest.h>

#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/ToggleButton.h"
#include "scenes/Scenes.h"
#include "scenes/gallery/WidgetGallery.h"

namespace scenes {
namespace {

using namespace engine;

class WidgetGalleryTest : public ::testing::Test {
  protected:
    WidgetGalleryTest() {
        Input::Reset();
        h.engine().System<InputSystem>();
        // Fixes the layout size before anything is built, so that the positions tapped later do
        // not depend on a real screen.
        h.engine().System<UiSystem>().screenSizeOverride = {600, 500};
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        BuildWidgetGallery(canvas->transform());
        // One frame lays the widgets out; Centre reads screen bounds, which need that.
        h.Frame();
    }
    ~WidgetGalleryTest() override { Input::Reset(); }
    // A missing name fails the test but still returns a point, since a fatal assertion cannot be
    // used in a function that returns a value.
    Vec2 Centre(const std::string& name) {
        GameObject* o = h.world().FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenBounds().center() : Vec2(0);
    }
    // Declared before the harness, so it is constructed first and destroyed last and is there
    // while the engine starts and stops.
    LogCapture log;
    Harness h;
};

TEST_F(WidgetGalleryTest, BuildsEveryWidgetAndBatchesNeighbours) {
    h.Frames(5);
    const UiSystem& ui = h.engine().System<UiSystem>();
    EXPECT_GT(ui.drawnGraphics(), 60);
    // Fewer than half as many commands as graphics means neighbours share draws: 61 graphics allow
    // at most 29 commands.
    EXPECT_LT(static_cast<int>(ui.drawList().commands.size()), ui.drawnGraphics() / 2);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);
}

TEST_F(WidgetGalleryTest, TabsSwitchTheirSpritesWhenTapped) {
    auto* cash = h.world().FindObject("Cash")->GetComponent<game::ToggleButton>();
    auto* diamonds = h.world().FindObject("钻石")->GetComponent<game::ToggleButton>();
    ASSERT_TRUE(cash->selected());
    Input::SimulateTap(Centre("钻石"));
    h.Frames(3);
    EXPECT_TRUE(diamonds->selected());
    EXPECT_FALSE(cash->selected());
}

TEST_F(WidgetGalleryTest, ShineSweepsAcrossTheShopButton) {
    Transform& shine = h.world().FindObject("Shine")->transform();
    float previous = shine.localPosition().x;
    int forward = 0;
    for (int i = 0; i < 60; ++i) {
        h.Frame();
        if (shine.localPosition().x > previous) ++forward;
        previous = shine.localPosition().x;
    }
    // Up to nine of the 60 frames may fail to move forward, which leaves room for the jump back
    // when a sweep starts again.
    EXPECT_GT(forward, 50);
}

// Built by a real scene load, as a player meets it: the track is laid out only after the
// slider was set up, and a drag still moves the knob and the value.
TEST(WidgetGalleryScene, TheSliderFollowsADrag) {
    Input::Reset();
    Harness h;
    h.engine().System<InputSystem>();
    h.engine().System<UiSystem>().screenSizeOverride = {1280, 720};
    RegisterAll(h.engine().scenes());
    h.engine().scenes().LoadNow(h.engine().scenes().IndexOf("gallery"));
    h.Frames(2);
    auto* slider = FindFirstObjectByType<game::SimpleSlider>();
    ASSERT_NE(slider, nullptr);
    RectTransform* track = slider->sliderRectTransform.Get();
    RectTransform* knob = slider->pointerRectTransform.Get();
    ASSERT_TRUE(track && knob);
    Rect bounds = track->ScreenBounds();
    ASSERT_GT(bounds.width, 100);
    EXPECT_FLOAT_EQ(slider->slideDistance, track->rect().width / 2);
    // The value set during the build places the knob on the laid-out track.
    EXPECT_NEAR(knob->anchoredPosition.x, (0.35f - 0.5f) * track->rect().width, 0.5f);

    Vec2 from = knob->ScreenBounds().center();
    Vec2 to{bounds.x + bounds.width * 0.8f, from.y};
    Input::SimulateTouch(0, from, TouchPhase::Began);
    h.Frame();
    // Five equal moves at a constant height take the value from 0.35 to 0.8, about 0.09 a frame:
    // 0.44, 0.53, 0.62, 0.71, 0.8. The divisor is a float because i / 5 in integers would stay 0
    // until the last step.
    for (int i = 1; i <= 5; ++i) {
        Input::SimulateTouch(0, from + (to - from) * (i / 5.0f), TouchPhase::Moved);
        h.Frame();
    }
    Input::SimulateTouch(0, to, TouchPhase::Ended);
    h.Frame();
    EXPECT_NEAR(slider->NormalizedValue(), 0.8f, 0.02f);
    EXPECT_NEAR(knob->ScreenBounds().center().x, to.x, 1.0f);
    Input::Reset();
}

}  // namespace
}  // namespace scenes
