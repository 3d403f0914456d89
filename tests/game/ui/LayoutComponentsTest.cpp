// The generic interface components: the grid, the orientation layout, the portrait fit and the
// pop-in, each on a canvas of the shape that shows its fault.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/ui/MenuGrid.h"
#include "game/ui/OrientationLayout.h"
#include "game/ui/PopIn.h"
#include "game/ui/PortraitFit.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using engine::Vec2;

struct LayoutComponentsTest : UiFixture {
    // Changes the canvas size and runs a frame, so the new shape is laid out before a test goes
    // on.
    void Shape(float width, float height) {
        ui.screenSizeOverride = {width, height};
        h.Frame(kStep);
    }
};

TEST_F(LayoutComponentsTest, GridCentresEveryRowAndLaysOutAgainWhenAChildArrives) {
    engine::RectTransform* grid = Element("Grid", {1000, 1000});
    auto* layout = grid->gameObject().AddComponent<MenuGrid>();
    layout->columns = 3;
    layout->cell = {100, 50};
    layout->spacing = {10, 10};
    // The cells start at 1 x 1, so a size of 100 x 50 later can only come from the grid.
    for (int i = 0; i < 7; ++i) Element("Cell", {1, 1}, &grid->gameObject());
    h.Frame(kStep);
    // Looks cells up by sibling index, as they all have the same name; that index is also their
    // place in the grid.
    auto at = [&](int i) {
        return grid->transform().GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
    };
    // Three rows: full rows spread about the centre, the short last row centred on its own.
    const Vec2 expected[] = {{-110, 60}, {0, 60}, {110, 60}, {-110, 0}, {0, 0}, {110, 0}, {0, -60}};
    // Columns are 100 + 10 = 110 apart and rows 50 + 10 = 60 apart, so a full row stands at x
    // -110, 0 and 110, and the rows at y 60, 0 and -60. The seventh cell is alone in its row and
    // goes to x 0.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(at(i)->anchoredPosition, expected[i]) << i;
        EXPECT_EQ(at(i)->sizeDelta, Vec2(100, 50)) << i;
    }
    // Now the last row holds two cells, half a step of 110 to each side of the centre. The seventh
    // cell has to move too, from 0 to -55, so placing only the new child would not be enough.
    Element("Cell", {1, 1}, &grid->gameObject());
    h.Frame(kStep);
    EXPECT_EQ(at(6)->anchoredPosition, Vec2(-55, -60));
    EXPECT_EQ(at(7)->anchoredPosition, Vec2(55, -60));
}

TEST_F(LayoutComponentsTest, OrientationLayoutFollowsTheCanvasShapeAndLeavesMovesInBetween) {
    // The shape is set before the component is added, so the first layout it applies is the
    // landscape one.
    Shape(1600, 900);
    engine::RectTransform* r = Element("Panel", {100, 100});
    auto* layout = r->gameObject().AddComponent<OrientationLayout>();
    // Each layout is an anchor followed by the anchored position.
    layout->landscape = {{1, 0.5f}, {-200, 0}};
    layout->portrait = {{0.5f, 0}, {0, 300}};
    h.Frame(kStep);
    EXPECT_EQ(r->anchorMin, Vec2(1, 0.5f));
    EXPECT_EQ(r->anchoredPosition, Vec2(-200, 0));

    // A tween moving the panel is not undone while the shape stays.
    r->anchoredPosition = {-150, 20};
    // The canvas is still 1600 x 900, and the layout is written only when the shape changes, so
    // the moved position stays.
    h.Frame(kStep);
    EXPECT_EQ(r->anchoredPosition, Vec2(-150, 20));

    // Higher than wide now: the portrait layout replaces both the anchor and the position that was
    // moved by hand.
    Shape(900, 1600);
    h.Frame(kStep);
    EXPECT_EQ(r->anchorMin, Vec2(0.5f, 0));
    EXPECT_EQ(r->anchoredPosition, Vec2(0, 300));
}

TEST_F(LayoutComponentsTest, PortraitFitGrowsAPanelOnlyOnAnUprightCanvasAndWithinItsCap) {
    struct Case {
        const char* what;
        Vec2 screen;
        float panelWidth;
        float scale;
    };
    // On an upright canvas the fit aims for 0.97 of the width, here 873. A 600 wide panel grows by
    // 873 / 600 = 1.455. A 300 wide one would need 2.91 and is held at 1.5, and a 1200 wide one
    // would need about 0.73 and stays at 1.
    const Case cases[] = {
        {"landscape: as designed", {1600, 900}, 600, 1},
        {"upright: nearly the canvas width", {900, 1600}, 600, 900 * 0.97f / 600},
        {"upright, a small panel: capped", {900, 1600}, 300, 1.5f},
        {"upright, wider than the canvas: never shrunk", {900, 1600}, 1200, 1},
    };
    for (const Case& c : cases) {
        Shape(c.screen.x, c.screen.y);
        engine::RectTransform* panel = Element("Panel", {c.panelWidth, 400});
        panel->gameObject().AddComponent<PortraitFit>();
        h.Frame(kStep);
        EXPECT_NEAR(panel->transform().localScale().x, c.scale, 1e-4f) << c.what;
        EXPECT_NEAR(panel->transform().localScale().y, c.scale, 1e-4f) << c.what;
        // Removed at once, so that the next case has the canvas to itself.
        engine::DestroyImmediate(&panel->gameObject());
    }
}

TEST_F(LayoutComponentsTest, PopInGrowsAndFadesInEachTimeItOpensAndInRealTimeWhenAsked) {
    engine::RectTransform* r = Element("Popup", {200, 200});
    auto* group = r->gameObject().AddComponent<engine::CanvasGroup>();
    auto* pop = r->gameObject().AddComponent<PopIn>();
    pop->duration = 0.5f;
    // Twice the duration, so the pop-in has surely ended at full size and full alpha.
    Run(1);
    EXPECT_FLOAT_EQ(r->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // Paused game: a scaled pop-in waits, a real-time one still opens.
    SetTimeScale(0);
    for (bool realTime : {false, true}) {
        r->gameObject().SetActive(false);
        // Set while the object is inactive, so the choice is in place when activation starts the
        // pop-in.
        pop->realTime = realTime;
        r->gameObject().SetActive(true);
        // The start values are there right after activation, before any frame, so the popup is not
        // shown at full size first.
        EXPECT_FLOAT_EQ(r->transform().localScale().x, pop->fromScale);
        EXPECT_FLOAT_EQ(group->alpha, 0);
        Run(1);
        EXPECT_FLOAT_EQ(r->transform().localScale().x, realTime ? 1 : pop->fromScale) << realTime;
        EXPECT_FLOAT_EQ(group->alpha, realTime ? 1 : 0) << realTime;
    }
}

}  // namespace
}  // namespace game
