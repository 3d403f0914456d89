#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using WidgetTest = UiTest;

TEST_F(WidgetTest, ToggleFlipsOnTapShowsItsMarkAndRadioGroupsKeepOneOn) {
    auto* group = root().gameObject().AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 2; ++i) {
        Image* bg = ImageAt(i == 0 ? "a" : "b", root(), {i * 200.0f - 100, 0}, {100, 100});
        toggles[i] = bg->gameObject().AddComponent<Toggle>();
        toggles[i]->graphic = ImageAt("mark", bg->transform(), {0, 0}, {50, 50});
        toggles[i]->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back({i, on}); });
    }
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    toggles[0]->SetGroup(group);
    toggles[1]->SetGroup(group);
    h.Frame();
    EXPECT_FALSE(toggles[1]->graphic->gameObject().activeSelf());

    Tap({600, 250});  // b
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->graphic->gameObject().activeSelf());
    EXPECT_FALSE(toggles[0]->graphic->gameObject().activeSelf());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));

    Tap({600, 250});  // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group->allowSwitchOff = true;
    Tap({600, 250});
    EXPECT_FALSE(toggles[1]->isOn());
}

}  // namespace
}  // namespace engine::testing
