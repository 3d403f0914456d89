/*
 * Builds the widget gallery under a canvas on a headless harness and checks it as a player would
 * meet it: drawn, tapped and animated. The fixture lays out one frame before each test body, so
 * tests can look widgets up by object name and read their bounds straight away. Input is reset on
 * both sides of a test, since its state outlives the fixture.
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
#include "game/ui/ToggleButton.h"
#include "scenes/gallery/WidgetGallery.h"

namespace scenes {
namespace {

using namespace engine;

class WidgetGalleryTest : public ::testing::Test {
  protected:
    WidgetGalleryTest() {
        Input::Reset();
        h.engine().System<InputSystem>();
        h.engine().System<UiSystem>().screenSizeOverride = {600, 500};
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        BuildWidgetGallery(canvas->transform());
        h.Frame();
    }
    ~WidgetGalleryTest() override { Input::Reset(); }
    Vec2 Centre(const std::string& name) {
        GameObject* o = h.world().FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        // The expectation above doesn't stop the test, so a missing name yields the origin instead
        // of a null dereference.
        return o ? o->GetComponent<RectTransform>()->ScreenBounds().center() : Vec2(0);
    }
    // Declared before the harness, so it is constructed first and destroyed last.
    LogCapture log;
    Harness h;
};

TEST_F(WidgetGalleryTest, BuildsEveryWidgetAndBatchesNeighbours) {
    h.Frames(5);
    const UiSystem& ui = h.engine().System<UiSystem>();
    EXPECT_GT(ui.drawnGraphics(), 60);
    // Integer division: 61 graphics allow at most 29 draw commands.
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
    // Up to nine of the 60 frames may fail to move right, which leaves room for the jump back when
    // a sweep restarts.
    EXPECT_GT(forward, 50);
}

}  // namespace
}  // namespace scenes
