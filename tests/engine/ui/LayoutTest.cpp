/*
 * Checks where elements land on screen once Layout has turned anchors, pivots, sizes and parent
 * transforms into rectangles. Most cases set fields on elements under the fixture's 1000 x 500
 * canvas, call Layout, and compare ScreenBounds with numbers worked out by hand; a field changed
 * after Layout shows only after the next one. The scaler cases change the screen size or pass a
 * window size directly, and one case checks that a destroyed graphic leaves the element list.
 */
#include <cmath>

#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using LayoutTest = UiTest;

void ExpectRect(const engine::Rect& got, const engine::Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(LayoutTest, AnchorsPivotPositionAndSizeGiveScreenRectangles) {
    // Anchors mark out a part of the parent, and size is added to it. In the fourth case the
    // anchors span 1000 x 500, so a size of (-20, -40) leaves 980 x 460, centred at (10, 20). In
    // the last they span 250 to 750 across, and the position moves the left edge to 255.
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        engine::Rect screen;
    };
    const Case cases[] = {
        {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {450, 225, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {890, 440, 100, 50}},
        {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 980, 460}},
        {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {0, 420, 1000, 80}},
        {{.25f, 0}, {.75f, 1}, {0, 0}, {5, 0}, {0, -100}, {255, 0, 500, 400}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Element("e", root(), c.pos, c.size, c.anchorMin, c.anchorMax, c.pivot);
        ui().Layout();
        SCOPED_TRACE(::testing::Message() << "anchors " << c.anchorMin.x << "," << c.anchorMin.y);
        ExpectRect(rt->ScreenBounds(), c.screen);
        DestroyImmediate(&rt->gameObject());
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectangleScaleAndRotation) {
    RectTransform* parent = Element("parent", root(), {0, 0}, {200, 100});
    RectTransform* inset = Element("inset", parent->transform(), {0, 0}, {0, 0});
    // The parent covers 400 to 600 across and 200 to 300 up, so an inset of 10 on each side leaves
    // 180 x 80 at (410, 210).
    inset->Stretch(10, 10, 10, 10);
    RectTransform* corner =
        Element("corner", parent->transform(), {0, 0}, {20, 20}, {1, 1}, {1, 1}, {1, 1});
    ui().Layout();
    ExpectRect(inset->ScreenBounds(), {410, 210, 180, 80});
    ExpectRect(corner->ScreenBounds(), {580, 280, 20, 20});

    // Scale and rotation act about the parent's pivot, at the screen centre.
    parent->transform().SetLocalScale({2, 2, 1});
    ui().Layout();
    // The parent's upper right corner lies (100, 50) from its pivot. Doubled, that is (200, 100),
    // which puts the corner at (700, 350); the 20-unit box becomes 40 and starts at (660, 310).
    ExpectRect(corner->ScreenBounds(), {660, 310, 40, 40});
    parent->transform().SetLocalScale({1, 1, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    ui().Layout();
    // A quarter turn takes the offset (100, 50) to (-50, 100), so the pivot of the small box is
    // now at (450, 350) and the box lies to the right of it and below.
    ExpectRect(corner->ScreenBounds(), {450, 330, 20, 20});
    EXPECT_TRUE(corner->ContainsScreenPoint({460, 340}));
    EXPECT_FALSE(corner->ContainsScreenPoint({690, 290}));
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*corner, {460, 340},
                                                                         nullptr, local));
    // On screen the point is (10, -10) from that pivot; turning it back by 90 degrees gives (-10,
    // -10).
    EXPECT_NEAR(local.x, -10, 1e-3f);  // the pivot is the corner's upper right
    EXPECT_NEAR(local.y, -10, 1e-3f);

    // Flattened to nothing, a point has no local place.
    parent->transform().SetLocalScale({0, 1, 1});
    ui().Layout();
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*corner, {460, 340},
                                                                          nullptr, local));
    // The variable still held (-10, -10) from the call above, so this shows that a failed call
    // writes zero too.
    EXPECT_EQ(local, Vec2(0));
}

TEST_F(LayoutTest, MovingTheTransformMovesTheElement) {
    // Position tweens write the local position; the layout keeps the move.
    RectTransform* rt = Element("e", root(), {10, 0}, {100, 100});
    ui().Layout();
    EXPECT_FLOAT_EQ(rt->transform().localPosition().x, 10);
    rt->transform().SetLocalPosition({40, 5, 0});
    ui().Layout();
    // Layout carries the moved local position back into anchoredPosition. With both anchor and
    // pivot at the centre the two are equal, and the left edge is 500 + 40 - 50 = 490.
    EXPECT_EQ(rt->anchoredPosition, Vec2(40, 5));
    ExpectRect(rt->ScreenBounds(), {490, 205, 100, 100});
    rt->anchoredPosition = {0, 0};
    ui().Layout();
    ExpectRect(rt->ScreenBounds(), {450, 200, 100, 100});

    // Placed before its first layout, at a corner anchor: the placement still counts.
    RectTransform* corner = Element("corner", root(), {0, 0}, {10, 10}, {0, 0}, {0, 0}, {0, 0});
    // Local positions count from the canvas centre at (500, 250), not from the anchor, so this
    // puts the lower left corner at (20, 10).
    corner->transform().SetLocalPosition({-480, -240, 0});
    ui().Layout();
    ExpectRect(corner->ScreenBounds(), {20, 10, 10, 10});
}

TEST_F(LayoutTest, ScalerMatchesWidthHeightOrABlendInLogSpace) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    struct Case {
        Vec2 screen;
        float match, scale;
    };
    // The last case tells the blend apart from a plain average: the width ratio is 0.5 and the
    // height ratio 1, which average to 0.75, while halfway between their logarithms is the square
    // root of 0.5, about 0.707.
    const Case cases[] = {
        {{2160, 3840}, 0, 2},
        {{1080, 960}, 1, 0.5f},
        {{1080, 960}, 0, 1},
        {{2160, 960}, 0.5f, 1},
        {{540, 1920}, 0.5f, std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        ui().screenSizeOverride = c.screen;
        scaler->matchWidthOrHeight = c.match;
        ui().Layout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas->size().x * c.scale, c.screen.x, 1e-2f);
    }
    // Canvas units map to pixels through the scale: a full-width bar spans the screen.
    ui().screenSizeOverride = {2160, 3840};
    scaler->matchWidthOrHeight = 0;
    RectTransform* bar = Element("bar", root(), {0, 0}, {1080, 100});
    ui().Layout();
    // At scale 2 the bar is 2160 x 200 pixels, centred on y 1920, so it starts at 1820.
    ExpectRect(bar->ScreenBounds(), {0, 1820, 2160, 200});
}

// A component of exactly an image's size, so the allocator hands it the destroyed image's place.
struct SameSizeAsImage : Component {
    alignas(Image) char padding[sizeof(Image) - sizeof(Component)];
};

TEST_F(LayoutTest, AComponentTakingADestroyedGraphicsPlaceIsNotLaidOutAsIt) {
    Image* image = ImageAt("img", root(), {0, 0}, {100, 100});
    GameObject& o = image->gameObject();
    h.Frame();
    ASSERT_EQ(ui().elements().size(), 1u);
    h.world().Destroy(image);
    h.Frame();
    // Kept for its address alone; the image is gone and must not be read through it.
    void* freed = image;
    auto* other = o.AddComponent<SameSizeAsImage>();
    // The case arises only when the new component gets the same address, which the allocator
    // decides, so any other outcome is skipped rather than failed.
    if (static_cast<void*>(other) != freed) GTEST_SKIP() << "the allocator chose another place";
    ui().Layout();
    EXPECT_TRUE(ui().elements().empty());
}

// Sized from the short side, a canvas keeps the reference's short side on the window's short
// side whichever way the window is turned.
TEST(CanvasScalerTest, ShortSideScalesFromTheWindowsShortSide) {
    CanvasScaler scaler;
    scaler.referenceResolution = {1920, 1080};
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ShortSide;
    // A 1280 x 720 window and the same one turned both have a short side of 720, so both scale by
    // 720 / 1080, about 0.667.
    const struct {
        Vec2 window;
        float scale;
    } cases[] = {{{1920, 1080}, 1},
                 {{1280, 720}, 720 / 1080.0f},
                 {{720, 1280}, 720 / 1080.0f},
                 {{2340, 1080}, 1},
                 {{1080, 2340}, 1},
                 {{800, 600}, 600 / 1080.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(scaler.ComputeScale(c.window), c.scale) << c.window.x;
}

}  // namespace
}  // namespace engine::testing
