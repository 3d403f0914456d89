/*
 * Drives toggles by simulated taps and inspects the meshes that text builds. The toggle case
 * follows a tap through to the toggles' state, their marks and the change callbacks, with a group
 * linking the two. The text cases set fields, then read preferred sizes, mesh bounds or the
 * finished draw list; a changed box size needs a Layout before it is measured.
 */
#include "engine/render/Font.h"
#include "engine/ui/MeshEffects.h"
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
        // The centres fall at x 400 and 600 on screen, so a tap at (600, 250) hits the middle of
        // the second toggle.
        Image* bg = ImageAt(i == 0 ? "a" : "b", root(), {i * 200.0f - 100, 0}, {100, 100});
        toggles[i] = bg->gameObject().AddComponent<Toggle>();
        toggles[i]->graphic = ImageAt("mark", bg->transform(), {0, 0}, {50, 50});
        // The index is captured by value, since the listener runs after the loop variable is gone.
        toggles[i]->onValueChanged.AddListener([&changes, i](bool on) {
            changes.push_back({i, on});
        });
    }
    // The listeners are already attached, so an empty list proves the call was silent.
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
    // The order counts: the toggle being switched off reports before the one switched on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));

    Tap({600, 250});  // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group->allowSwitchOff = true;
    Tap({600, 250});
    EXPECT_FALSE(toggles[1]->isOn());
}

// Text bounds of the built mesh, in the element's space.
void MeshBounds(const UiMesh& m, Vec2& lo, Vec2& hi) {
    // Starting inside out lets the first vertex set both corners; an empty mesh leaves lo above
    // hi.
    lo = Vec2(1e30f);
    hi = Vec2(-1e30f);
    for (const UiVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
}

TEST_F(WidgetTest, TextLaysOutLatinAndCjkGlyphsAtItsAlignment) {
    Text* t = Element("label", root(), {0, 0}, {400, 100})->gameObject().AddComponent<Text>();
    t->fontSize = 32;
    t->text = "钻石不足!";
    float cjk = t->preferredWidth();
    t->text = "Track 1";
    float latin = t->preferredWidth();
    EXPECT_GT(cjk, 4 * 24);  // four full-width glyphs and a mark
    EXPECT_GT(latin, 50);
    t->text = "轨道 1";
    ui().Layout();
    UiMesh mesh;
    t->BuildMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 12u);  // three glyphs; the space draws nothing
    EXPECT_EQ(t->mainTexture(), t->fontAsset()->atlas());

    struct Case {
        Text::Alignment align;
        float left, right;  // expected ink extent, -1 when not checked
    };
    const float w = t->preferredWidth();
    const Case cases[] = {{Text::Alignment::MiddleLeft, -200, -200 + w},
                          {Text::Alignment::MiddleRight, 200 - w, 200},
                          {Text::Alignment::MiddleCenter, -w / 2, w / 2}};
    for (const Case& c : cases) {
        t->alignment = c.align;
        // The mesh is reused, so the bounds come out right only if BuildMesh replaces the earlier
        // vertices.
        t->BuildMesh(mesh);
        Vec2 lo, hi;
        MeshBounds(mesh, lo, hi);
        // The box runs from -200 to 200 about its pivot. The ink need not fill the measured width
        // exactly, hence the 6 units of slack.
        EXPECT_NEAR(lo.x, c.left, 6) << static_cast<int>(c.align);
        EXPECT_NEAR(hi.x, c.right, 6) << static_cast<int>(c.align);
        EXPECT_GT(lo.y, -50);
        EXPECT_LT(hi.y, 50);
    }
    t->alignment = Text::Alignment::UpperLeft;
    t->BuildMesh(mesh);
    Vec2 lo, hi;
    MeshBounds(mesh, lo, hi);
    // The box's top is at 50, and 16 is half the font size.
    EXPECT_GT(hi.y, 50 - 16);  // against the top edge

    // Wrapped into a narrow box, a long line becomes several.
    t->text = "Not enough diamonds for this car";
    t->horizontalOverflow = Text::Overflow::Overflow;
    float oneLine = t->preferredHeight();
    t->horizontalOverflow = Text::Overflow::Wrap;
    // At 32 units the sentence needs two lines in the 400-wide box.
    EXPECT_NEAR(t->preferredHeight(), 2 * oneLine, 1e-3f);
    t->rectTransform()->sizeDelta = {120, 100};
    // Brings the new width of 120 into the rectangle before the height is measured.
    ui().Layout();
    EXPECT_GE(t->preferredHeight(), 4 * oneLine);
}

TEST_F(WidgetTest, OutlinedTextDrawsInOneBatchWithTheFontAtlas) {
    Text* t = Element("label", root(), {0, 0}, {400, 100})->gameObject().AddComponent<Text>();
    t->text = "OK";
    t->gameObject().AddComponent<Outline>();
    ui().Build();
    ASSERT_EQ(ui().drawList().commands.size(), 1u);
    EXPECT_EQ(ui().drawList().commands[0].texture, t->fontAsset()->atlas());
    // Two glyphs of four vertices, each drawn five times: four outline copies and the text itself.
    EXPECT_EQ(ui().drawList().commands[0].vertices.size(), 2u * 4 * 5);
}

}  // namespace
}  // namespace engine::testing
