/*
 * Checks the colour picker from its conversion arithmetic up to touches on the wired controls.
 * ColorPicker joins a bar that sets the hue and a square that sets saturation along x and value
 * along y. Evaluate takes a touch, clamps it to the control's rectangle and turns it into a
 * normalised position, a marker position and a colour passed to OnColorChanged. The conversion
 * tests need no world, while the others use the controls that the fixture builds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/customize/ColorPicker.h"
#include "game/customize/HChannelSlider.h"
#include "game/customize/SVChannelPicker.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

TEST(HsvConversion, RgbToHsvTable) {
    // 0.5 * 255 is cut to 127, so V is 127 / 255. For (1, 0.2, 0.2) the bytes are 255 and 51,
    // giving S = (255 - 51) / 255. Black has a largest channel of 0, which S cannot be divided by,
    // and must give 0.
    struct Case {
        Color rgb;
        double h, s, v;
    } cases[] = {
        {{1, 0, 0}, 0, 1, 1},   {{0, 1, 0}, 120, 1, 1},
        {{0, 0, 1}, 240, 1, 1}, {{1, 1, 0}, 60, 1, 1},
        {{1, 0, 1}, 300, 1, 1}, {{0.5f, 0.5f, 0.5f}, 0, 0, 127 / 255.0},
        {{0, 0, 0}, 0, 0, 0},   {{1, 0.2f, 0.2f}, 0, 204 / 255.0, 1},  // red largest: 0, never 360
    };
    for (const Case& c : cases) {
        HSVColor hsv = ColorPicker::ConvertRgbToHsv(c.rgb);
        EXPECT_DOUBLE_EQ(hsv.H, c.h) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_DOUBLE_EQ(hsv.S, c.s);
        EXPECT_DOUBLE_EQ(hsv.V, c.v);
    }
    // Channels are truncated to bytes: 0.999 is 254.
    EXPECT_DOUBLE_EQ(ColorPicker::ConvertRgbToHsv(Color(0.999f, 0.999f, 0.999f)).V, 254 / 255.0);
}

TEST(HsvConversion, HsvToRgbWrapsAtAFullTurnAndGreysIgnoreHue) {
    EXPECT_EQ(ColorPicker::ConvertHsvToRgb(360, 1, 1, 0.25f), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(ColorPicker::ConvertHsvToRgb(0, 1, 1, 1), Color(1, 0, 0, 1));
    for (double h : {0.0, 90.0, 359.0})
        EXPECT_EQ(ColorPicker::ConvertHsvToRgb(h, 0, 0.4, 0.5f), Color(0.4f, 0.4f, 0.4f, 0.5f));
    // 330 lies halfway between magenta at 300 and red at 360, so half the blue is left; the other
    // hues sit on sector borders.
    struct Case {
        double h;
        Color rgb;
    } sectors[] = {{60, {1, 1, 0}},  {120, {0, 1, 0}}, {180, {0, 1, 1}},
                   {240, {0, 0, 1}}, {300, {1, 0, 1}}, {330, {1, 0, 0.5f}}};
    for (const Case& c : sectors)
        EXPECT_EQ(ColorPicker::ConvertHsvToRgb(c.h, 1, 1, 1), c.rgb) << c.h;
}

TEST(HsvConversion, TextFormHasTwoDecimals) {
    EXPECT_EQ((HSVColor{120, 1, 0.5}).ToString(), "{120.00,1.00,0.50}");
}

// A 200 x 200 square and a 400 x 40 hue bar, wired as the screens wire them.
struct PickerTest : UiFixture {
    ColorPicker* picker = nullptr;
    SVChannelPicker* sv = nullptr;
    HChannelSlider* hue = nullptr;
    engine::RectTransform *svMarker = nullptr, *hueMarker = nullptr;
    std::vector<Color> reported;

    PickerTest() {
        h.world().BeginBatch();
        auto* square = Element("sv", {200, 200});
        square->gameObject().AddComponent<engine::Image>();
        svMarker = Element("svMarker", {20, 20}, &square->gameObject());
        sv = square->gameObject().AddComponent<SVChannelPicker>();
        sv->rectTransform = square;
        sv->pointerRectTransform = svMarker;
        auto* bar = Element("hue", {400, 40});
        bar->anchoredPosition = {0, -300};
        hueMarker = Element("hueMarker", {10, 50}, &bar->gameObject());
        // A y other than 0 lets a test see that moving the marker leaves y alone.
        hueMarker->anchoredPosition = {0, 5};
        hue = bar->gameObject().AddComponent<HChannelSlider>();
        hue->rectTransform = bar;
        hue->pointerRectTransform = hueMarker;
        picker = canvas->AddComponent<ColorPicker>();
        picker->svChannel = sv;
        picker->hChannel = hue;
        picker->OnColorChanged = [this](Color c) { reported.push_back(c); };
        h.world().EndBatch();
        h.Frame();
    }
};

TEST_F(PickerTest, SettingTheColourReportsTwiceAndDropsAlpha) {
    picker->EnsureInitialized();
    // Drops whatever initialising reported, so the count below covers SetColor alone.
    reported.clear();
    picker->SetColor(Color(0, 1, 0, 0.3f));
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], Color(0, 1, 0, 1));
    EXPECT_EQ(picker->Color(), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(hue->normalizedPositionX, 120 / 360.0f);
    // Markers are placed from the rectangle's centre: a third of 400 minus 200 is about -66.7.
    // Green has saturation and value 1, so the square's marker sits at 200 - 100 = 100 on both
    // axes.
    EXPECT_EQ(hueMarker->anchoredPosition, Vec2(400 * (1 / 3.0f) - 200, 5));  // y is kept
    EXPECT_EQ(svMarker->anchoredPosition, Vec2(100, 100));
    // The square's hue corner follows the bar.
    EXPECT_EQ(sv->m_bottomLeftColor, Color(0, 1, 0, 1));
}

TEST_F(PickerTest, TouchesOutsideTheControlsStopAtTheirEdges) {
    picker->EnsureInitialized();
    // The square spans 400..600 on both axes; the bar spans x 300..700.
    sv->Evaluate({900, 450});
    // x = 900 is clamped to 1; y is (450 - 400) / 200 = 0.25, and the marker goes to 0.25 * 200 -
    // 100 = -50.
    EXPECT_EQ(sv->pointerNormalizedPosition, Vec2(1, 0.25f));
    EXPECT_EQ(svMarker->anchoredPosition, Vec2(100, -50));
    sv->Evaluate({0, 1000});
    EXPECT_EQ(sv->pointerNormalizedPosition, Vec2(0, 1));
    hue->Evaluate({100, 200});
    EXPECT_FLOAT_EQ(hue->normalizedPositionX, 0);
    hue->Evaluate({600, 200});
    // (600 - 300) / 400 = 0.75, and 0.75 * 360 is hue 270.
    EXPECT_FLOAT_EQ(hue->normalizedPositionX, 0.75f);
    // Hue 270, full saturation, value 1.
    EXPECT_EQ(reported.back(), ColorPicker::ConvertHsvToRgb(270, 0, 1, 1));
}

TEST_F(PickerTest, SquareShowsTheHsvPlaneOfItsHue) {
    // The names do not match the UV corners: the black set for the top comes out at v = 0, the
    // white of m_bottomRightColor at uv (0, 1) and the hue at (1, 1).
    sv->m_bottomRightColor = Color::White();
    sv->m_topRightColor = Color::Black();
    sv->m_topLeftColor = Color::Black();
    sv->UpdateColor(Color(1, 0, 0, 1), true);
    engine::UiMesh mesh;
    // The fifth vertex is halfway along the v = 1 edge. Its 0.5 rounds up to byte 128 here,
    // whereas ConvertRgbToHsv cuts it to 127.
    for (Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1)})
        mesh.AddVertex({0, 0}, uv, Color::White());
    sv->ModifyMesh(mesh);
    EXPECT_EQ(mesh.vertices[0].color, Color(0, 0, 0, 1));
    EXPECT_EQ(mesh.vertices[1].color, Color(0, 0, 0, 1));
    EXPECT_EQ(mesh.vertices[2].color, Color(1, 1, 1, 1));
    EXPECT_EQ(mesh.vertices[3].color, Color(1, 0, 0, 1));
    // Half saturation at full value, stored as bytes.
    EXPECT_EQ(mesh.vertices[4].color, Color(1, 128 / 255.0f, 128 / 255.0f, 1));
}

}  // namespace
}  // namespace game
