/*
 * Checks how the three option panels move through their choices. SetIndex gives a panel its
 * current index and the number of options, and Next and Prev step from there: the plain panel
 * wraps around, while the wheel and tire panels stop at either end. The wheel and tire tests also
 * check what follows the index, namely the dots, the marker and the look of the buttons.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/customize/SelectOptionPanel.h"
#include "game/customize/TireOptionPanel.h"
#include "game/customize/WheelSelectOptionPanel.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using engine::Vec2;

TEST(SelectOptionPanel, WrapsAtBothEnds) {
    SelectOptionPanel panel;
    std::vector<int> raised;
    panel.OnIndexChanged = [&](int i) { raised.push_back(i); };
    panel.SetIndex(0, 5);
    // Setting the index is silent; only steps reach OnIndexChanged, so a screen can set its
    // starting choice without causing a preview.
    EXPECT_TRUE(raised.empty());
    panel.Prev();
    EXPECT_EQ(panel.index, 4);
    panel.Next();
    EXPECT_EQ(panel.index, 0);
    EXPECT_EQ(raised, (std::vector<int>{4, 0}));
}

// Wires a wheel panel with a sample dot, two arrow images and a sprite for each arrow state, and
// records each index the panel reports.
struct WheelPanelTest : UiFixture {
    WheelSelectOptionPanel* panel = nullptr;
    engine::Image* sample = nullptr;
    engine::Image *prev = nullptr, *next = nullptr;
    std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> off = std::make_shared<engine::Sprite>();
    std::vector<int> raised;

    WheelPanelTest() {
        auto* dots = Element("dots", {40, 40});
        sample = Element("dot", {20, 20}, &dots->gameObject())
                     ->gameObject()
                     .AddComponent<engine::Image>();
        prev = Element("prev", {40, 40})->gameObject().AddComponent<engine::Image>();
        next = Element("next", {40, 40})->gameObject().AddComponent<engine::Image>();
        panel = canvas->AddComponent<WheelSelectOptionPanel>();
        panel->dotSample = sample;
        panel->imageButtonPrev = prev;
        panel->imageButtonNext = next;
        panel->imageButtonSpriteEnabled = on;
        panel->imageButtonSpriteDisabled = off;
        panel->OnIndexChanged = [this](int i) { raised.push_back(i); };
    }
};

TEST_F(WheelPanelTest, DotsCentreTheChoiceAndFadeWithDistance) {
    panel->SetIndex(2, 5);
    ASSERT_EQ(panel->dotImages.size(), 5u);
    // The sample is only the pattern for the five dots, so it is hidden and not counted among
    // them.
    EXPECT_FALSE(sample->gameObject().activeSelf());
    // Index 2 gives 240 here with five options and again with three in the next test: the offset
    // follows the index, not the count.
    EXPECT_EQ(panel->dotParentRectTransform->anchoredPosition, Vec2(0, 240));
    // The chosen dot is opaque, its neighbours are at 0.4, and dots two steps away are invisible.
    const float alpha[] = {0, 0.4f, 1, 0.4f, 0};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(panel->dotImages[i]->color.a, alpha[i], 1e-5) << i;
    EXPECT_EQ(prev->sprite, on);
    EXPECT_EQ(next->sprite, on);

    // The same count keeps the dots it has.
    engine::Image* first = panel->dotImages[0].Get();
    panel->SetIndex(4, 5);
    EXPECT_EQ(panel->dotImages[0].Get(), first);
    // Index 4 is the last of five, so there is nothing further to step to.
    EXPECT_EQ(next->sprite, off);
    panel->SetIndex(0, 3);
    EXPECT_EQ(panel->dotImages.size(), 3u);
    EXPECT_EQ(prev->sprite, off);
}

// The Prev at index 0 and the third Next at index 2 change nothing and raise nothing, which is why
// only 1 and 2 are recorded.
TEST_F(WheelPanelTest, StepsStopAtTheEndsAndSlideTheDots) {
    panel->SetIndex(0, 3);
    panel->Prev();
    EXPECT_EQ(panel->index, 0);
    panel->Next();
    panel->Next();
    panel->Next();
    EXPECT_EQ(panel->index, 2);
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));
    EXPECT_EQ(next->sprite, off);
    // A step slides the dots over time, whereas SetIndex places them at once, so the slide has to
    // finish before positions are compared.
    Run(0.5);
    EXPECT_FLOAT_EQ(panel->dotParentRectTransform->anchoredPosition.y, 240);
    EXPECT_NEAR(panel->dotImages[2]->color.a, 1, 1e-5);
}

// The height is (3 - option) * 60: option 0 sits at 180, option 3 at the centre and option 6 at
// -180.
TEST(TireOptionPanel, SlotsSitSixtyApartAroundOptionThree) {
    EXPECT_FLOAT_EQ(TireOptionPanel::SlotHeight(0), 180);
    EXPECT_FLOAT_EQ(TireOptionPanel::SlotHeight(3), 0);
    EXPECT_FLOAT_EQ(TireOptionPanel::SlotHeight(6), -180);
}

struct TirePanelTest : UiFixture {};

TEST_F(TirePanelTest, MarkerFollowsTheChoiceAndButtonsDimAtTheEnds) {
    h.world().BeginBatch();
    auto* marker = Element("marker", {60, 60});
    auto* prev = Element("prev", {40, 40})->gameObject().AddComponent<engine::Image>();
    auto* next = Element("next", {40, 40})->gameObject().AddComponent<engine::Image>();
    auto* slot = Element("slot", {40, 40})->gameObject().AddComponent<engine::Image>();
    auto* panel = canvas->AddComponent<TireOptionPanel>();
    panel->wheelRectTransform = marker;
    panel->imageButtonPrev = prev;
    panel->imageButtonNext = next;
    // Two slots against five options below: the range comes from the count given to SetIndex, not
    // from the number of images.
    panel->dotImages = {slot, slot};
    panel->enabledColor = engine::Color::White();
    panel->disabledColor = engine::Color(1, 1, 1, 0.3f);
    h.world().EndBatch();
    // The test gives the button no position; the panel has placed it by the time the batch ends.
    EXPECT_EQ(prev->GetComponent<engine::RectTransform>()->anchoredPosition, Vec2(0, 252));

    panel->SetIndex(0, 5);
    EXPECT_EQ(marker->anchoredPosition, Vec2(0, 180));
    EXPECT_EQ(prev->color, panel->disabledColor);
    EXPECT_EQ(next->color, panel->enabledColor);
    panel->Prev();
    EXPECT_EQ(panel->index, 0);
    // Six steps from 0 with five options: the first four reach index 4 and the last two do
    // nothing.
    for (int i = 0; i < 6; ++i) panel->Next();
    EXPECT_EQ(panel->index, 4);
    // Option 4 lies one slot below the centre: (3 - 4) * 60 = -60.
    EXPECT_EQ(marker->anchoredPosition, Vec2(0, -60));
    Run(0.5);  // tints tween
    EXPECT_EQ(next->color, panel->disabledColor);
    EXPECT_EQ(prev->color, panel->enabledColor);
}

}  // namespace
}  // namespace game
