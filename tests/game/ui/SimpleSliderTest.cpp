/*
 * Tests a slider whose knob is moved both by setting a value and by dragging. A value from 0 to 1
 * maps to a knob position measured from the middle of the track, from minus half its length to
 * plus half. OnValueChanged collects each value in a list, so the tests can compare the knob, the
 * stored value and the report. MakeSlider wires everything inside a batch and can leave that batch
 * open, which lets a test use the slider before its creation hook has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/SimpleSliderPointer.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using engine::Vec2;

struct SliderTest : UiFixture {
    engine::RectTransform* track = nullptr;
    engine::RectTransform* knob = nullptr;
    std::vector<float> reported;

    // A 400 x 40 track in the middle of the screen (x from 300 to 700, y from 480 to 520),
    // built as scene content is: wired before its creation hooks run at the end of the batch.
    SimpleSlider* MakeSlider(
        SimpleSlider::Direction direction = SimpleSlider::Direction::Horizontal,
        Vec2 size = {400, 40}, bool endBatch = true) {
        h.world().BeginBatch();
        track = Element("track", size);
        knob = Element("knob", {40, 40}, &track->gameObject());
        knob->gameObject().AddComponent<engine::Image>();
        auto* pointer = knob->gameObject().AddComponent<SimpleSliderPointer>();
        auto* slider = track->gameObject().AddComponent<SimpleSlider>();
        slider->sliderRectTransform = track;
        slider->pointerRectTransform = knob;
        slider->pointer = pointer;
        slider->direction = direction;
        slider->OnValueChanged = [this](float v) { reported.push_back(v); };
        // A caller that passes false has to end the batch itself.
        if (endBatch) h.world().EndBatch();
        return slider;
    }
    // Calls the drag handler directly, without hit testing, so the finger may be far from the knob
    // or even off the screen.
    void Drag(SimpleSlider& slider, Vec2 screen) {
        engine::PointerEventData e;
        e.position = screen;
        slider.OnDragBase(&e);
    }
};

TEST_F(SliderTest, SettingTheValuePlacesTheKnobAndReportsItUnclamped) {
    SimpleSlider* slider = MakeSlider();
    // Half of the 400 long track: how far the knob can go to either side of the middle.
    EXPECT_FLOAT_EQ(slider->slideDistance, 200);
    struct Case {
        float value, knobX;
    } cases[] = {{0, -200}, {0.5f, 0}, {0.75f, 100}, {1.5f, 200}, {-1, -200}};
    // The knob stands at (value - 0.5) * 400, so 0.75 gives 100. For 1.5 that would be 400; the
    // knob stops at 200, while the stored and reported value stays 1.5.
    for (const Case& c : cases) {
        slider->SetNormalizedValue(c.value);
        EXPECT_EQ(knob->anchoredPosition, Vec2(c.knobX, 0)) << c.value;
        EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.value);
        EXPECT_FLOAT_EQ(reported.back(), c.value);
    }
}

TEST_F(SliderTest, DragFollowsTheFingerAndStopsAtTheEnds) {
    struct Case {
        SimpleSlider::Direction direction;
        Vec2 at, knob;
        float value;
    } cases[] = {
        {SimpleSlider::Direction::Horizontal, {600, 900}, {100, 0}, 0.75f},
        {SimpleSlider::Direction::Horizontal, {950, 500}, {200, 0}, 1},
        {SimpleSlider::Direction::Horizontal, {10, 500}, {-200, 0}, 0},
        {SimpleSlider::Direction::Vertical, {0, 400}, {0, -100}, 0.25f},
        {SimpleSlider::Direction::Vertical, {500, 2000}, {0, 200}, 1},
    };
    // Only the coordinate along the track counts. A finger at x 600 is 100 right of the centre at
    // 500, which gives (100 + 200) / 400 = 0.75, and its y of 900 changes nothing. Past an end the
    // value stops at 0 or 1 together with the knob, unlike a value set from code.
    for (const Case& c : cases) {
        // The sum of the coordinates differs from case to case, so it tells which one failed.
        SCOPED_TRACE(c.at.x + c.at.y);
        reported.clear();
        Vec2 size =
            c.direction == SimpleSlider::Direction::Horizontal ? Vec2(400, 40) : Vec2(40, 400);
        SimpleSlider* slider = MakeSlider(c.direction, size);
        Drag(*slider, c.at);
        EXPECT_EQ(knob->anchoredPosition, c.knob);
        EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.value);
        // One drag event makes exactly one report.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_FLOAT_EQ(reported[0], c.value);
        // The knob is a child of the track and goes with it, so the next case can build a new
        // pair.
        engine::DestroyImmediate(&track->gameObject());
    }
}

TEST_F(SliderTest, AMissingEventIsIgnored) {
    SimpleSlider* slider = MakeSlider();
    slider->OnDragBase(nullptr);
    EXPECT_TRUE(reported.empty());
}

TEST_F(SliderTest, SettingTheValueBeforeCreationWiresTheSliderFirst) {
    SimpleSlider* slider = MakeSlider(SimpleSlider::Direction::Horizontal, {400, 40}, false);
    // The open batch is still holding back the creation hook.
    EXPECT_FALSE(slider->initialized);
    // The slider has to measure its track here by itself; without the length it could not place
    // the knob at 200.
    slider->SetNormalizedValue(1);
    EXPECT_TRUE(slider->initialized);
    EXPECT_EQ(knob->anchoredPosition, Vec2(200, 0));
    EXPECT_EQ(reported, std::vector<float>{1});
    h.world().EndBatch();
    EXPECT_FLOAT_EQ(slider->slideDistance, 200);  // the creation hook does not measure twice
}

TEST_F(SliderTest, DraggingTheKnobOnScreenMovesTheSlider) {
    SimpleSlider* slider = MakeSlider();
    slider->SetNormalizedValue(0.5f);
    // Lays out the knob at the centre, so that the touch at (500, 500) lands on it.
    h.Frame(kStep);
    Touch({500, 500}, engine::TouchPhase::Began);
    Touch({560, 505}, engine::TouchPhase::Moved);
    Touch({620, 505}, engine::TouchPhase::Moved);
    Touch({620, 505}, engine::TouchPhase::Ended);
    // The finger went 120 to the right in all, and the 5 units upwards are ignored on a horizontal
    // slider. The value is (120 + 200) / 400 = 0.8.
    EXPECT_EQ(knob->anchoredPosition, Vec2(120, 0));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.8f);
}

}  // namespace
}  // namespace game
