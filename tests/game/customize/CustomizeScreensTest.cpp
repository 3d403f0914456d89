/*
 * Runs the paint, decal, hub and rim screens against the fixture's car and profile. The screens
 * that sell something preview each choice at once on the shared material or the car; Paint or
 * Apply keeps it for 100 cash, while Hide brings the starting look back. Each screen is built
 * inactive and wired inside a world batch before it is shown. Closing takes a short fade, so tests
 * run time forward before they check that a screen is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/customize/ColorPicker.h"
#include "game/customize/CustomizeColorUIController.h"
#include "game/customize/CustomizeDecalUIController.h"
#include "game/customize/CustomizeRimUIController.h"
#include "game/customize/CustomizeUIController.h"
#include "game/customize/HChannelSlider.h"
#include "game/customize/SVChannelPicker.h"
#include "game/customize/SelectOptionPanel.h"
#include "game/props/Oscilation.h"
#include "game/ui/UIAnimationCanvasGroup.h"
#include "tests/game/customize/CustomizeFixture.h"

namespace game {
namespace {

using engine::Color;

struct ScreensTest : CustomizeFixture {
    // A screen object with its closing fade, inactive until shown.
    template <class T>
    T* Screen(const char* name) {
        auto* rt = Element(name, {600, 600});
        auto* group = rt->gameObject().AddComponent<engine::CanvasGroup>();
        auto* fade = rt->gameObject().AddComponent<UIAnimationCanvasGroup>();
        fade->canvasGroup = group;
        // The fade goes from opaque to clear in a quarter of a second, so the Run(0.5) calls below
        // outlast it.
        fade->startValue = 1;
        fade->endValue = 0;
        fade->duration = 0.25f;
        T* screen = rt->gameObject().template AddComponent<T>();
        screen->fadeOutAnimation = fade;
        rt->gameObject().SetActive(false);
        return screen;
    }
    // Builds the saturation and value square and the hue bar under the given screen, each with its
    // own marker as a child, and puts the picker on the screen object itself. Call it inside a
    // batch, so that the channels have their rectangles before their creation hooks run.
    ColorPicker* Picker(engine::GameObject& parent) {
        auto* square = Element("sv", {200, 200}, &parent);
        square->gameObject().AddComponent<engine::Image>();
        auto* sv = square->gameObject().AddComponent<SVChannelPicker>();
        sv->rectTransform = square;
        sv->pointerRectTransform = Element("svMarker", {10, 10}, &square->gameObject());
        auto* bar = Element("hue", {400, 40}, &parent);
        auto* hue = bar->gameObject().AddComponent<HChannelSlider>();
        hue->rectTransform = bar;
        hue->pointerRectTransform = Element("hueMarker", {10, 40}, &bar->gameObject());
        auto* picker = parent.AddComponent<ColorPicker>();
        picker->svChannel = sv;
        picker->hChannel = hue;
        return picker;
    }
    // Screens are wired before their creation hooks run, as scene content is.
    CustomizeColorUIController* PaintScreen() {
        h.world().BeginBatch();
        auto* s = Screen<CustomizeColorUIController>("paint");
        s->colorPicker = Picker(s->gameObject());
        s->material = body;
        h.world().EndBatch();
        return s;
    }
};

// One unit short of the price, Paint takes no cash and leaves the screen open; at exactly 100 it
// spends everything, reports the colour and closes.
TEST_F(ScreensTest, PaintingCostsExactlyItsPrice) {
    auto* paint = PaintScreen();
    paint->Show();
    Run(0.5);
    UserData::current->cash = 99;
    paint->Paint();
    EXPECT_EQ(UserData::current->cash, 99);
    EXPECT_TRUE(paint->IsActive());

    Color bought;
    paint->OnColorApplied = [&](Color c) { bought = c; };
    UserData::current->cash = 100;
    paint->colorPicker->SetColor(Color(0, 1, 0));
    paint->Paint();
    EXPECT_EQ(UserData::current->cash, 0);
    EXPECT_EQ(bought, Color(0, 1, 0, 1));
    Run(0.5);
    EXPECT_FALSE(paint->IsActive());
    EXPECT_EQ(body->GetColor("_MainColor"), Color(0, 1, 0, 1));  // the bought colour stays
}

TEST_F(ScreensTest, LeavingWithoutPaintingRestoresTheExactColour) {
    // The preview forces alpha to 1, so getting 0.5 back at the end shows that the original colour
    // was kept aside and not rebuilt from the picker.
    const Color before(0.2f, 0.4f, 0.9f, 0.5f);
    body->SetColor("_MainColor", before);
    auto* paint = PaintScreen();
    paint->Show();
    // The preview shows the quantised, re-converted colour at once.
    EXPECT_NE(body->GetColor("_MainColor"), before);
    EXPECT_EQ(body->GetColor("_MainColor").a, 1);
    paint->colorPicker->SetColor(Color(1, 1, 0));
    EXPECT_EQ(body->GetColor("_MainColor"), Color(1, 1, 0, 1));
    paint->Hide();
    Run(0.5);
    EXPECT_EQ(body->GetColor("_MainColor"), before);
}

TEST_F(ScreensTest, DecalScreenBuysTintAndIndexButNeverChangesThePicture) {
    auto picture = std::make_shared<engine::Texture>(4, 4);
    body->SetTexture("_MainTex", picture);
    h.world().BeginBatch();
    auto* decal = Screen<CustomizeDecalUIController>("decal");
    decal->colorPicker = Picker(decal->gameObject());
    auto* selector = decal->gameObject().AddComponent<SelectOptionPanel>();
    decal->selectDecalPanel = selector;
    decal->material = body;
    int boughtIndex = -1;
    decal->OnApply = [&](Color, int i) { boughtIndex = i; };
    h.world().EndBatch();
    // The panel gets its range of four before the screen is shown; the two steps below then go 0,
    // 1, 2, and 2 is the index bought.
    selector->SetIndex(0, 4);
    decal->Show();
    selector->Next();
    selector->Next();
    body->SetTexture("_MainTex", nullptr);  // whatever happens to the picture meanwhile
    decal->colorPicker->SetColor(Color(1, 0, 0));
    UserData::current->cash = 250;
    decal->Paint();
    EXPECT_EQ(boughtIndex, 2);
    EXPECT_EQ(UserData::current->cash, 150);
    Run(0.5);
    // The picture taken away during the visit is back after the close, even though the player
    // bought something; only the tint keeps its new value.
    EXPECT_EQ(body->GetTexture("_MainTex"), picture);
    EXPECT_EQ(body->GetColor("_DecalColor"), Color(1, 0, 0, 1));
}

// Moving on to the colour screen drops OnHide before the hub closes, so the owner hears nothing. A
// plain Hide calls it and leaves it set.
TEST_F(ScreensTest, HubTellsItsOwnerOnlyWhenItClosesByItself) {
    auto* hub = Screen<CustomizeUIController>("hub");
    int hidden = 0, colour = 0;
    hub->OnCustomizeColorShow = [&] { ++colour; };
    hub->Show();
    hub->OnHide = [&] { ++hidden; };
    hub->OpenCustomizeColor();
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_FALSE(hub->OnHide);
    Run(0.5);
    EXPECT_FALSE(hub->IsActive());
    hub->Show();
    // The callback has to be set again, because opening the colour screen cleared it.
    hub->OnHide = [&] { ++hidden; };
    hub->Hide();
    hub->Hide();  // not cleared: a second close tells again
    EXPECT_EQ(hidden, 2);

    // Coming back while the close still fades keeps the screen open and touchable.
    hub->Show();
    // Twice the length of the fade: had Show not cancelled the close, the hub would be inactive by
    // now.
    Run(0.5);
    EXPECT_TRUE(hub->IsActive());
    EXPECT_TRUE(hub->fadeOutAnimation->canvasGroup->interactable);
}

// Adds the rim screen to the fixture's car, with a spring anchor that stands in for the moving
// body and a keeper that holds the bought values.
struct RimScreenTest : ScreensTest {
    CustomizeRimUIController* rim = nullptr;
    SelectOptionPanel* wheelPanel = nullptr;
    Oscilation* spring = nullptr;
    CarCustomizeKeeper* keeper = nullptr;

    RimScreenTest() {
        h.world().BeginBatch();
        rim = Screen<CustomizeRimUIController>("rim");
        wheelPanel = rim->gameObject().AddComponent<SelectOptionPanel>();
        rim->selectWheelPanel = wheelPanel;
        auto* anchor = engine::GameObject::Create("anchor");
        spring = anchor->AddComponent<Oscilation>();
        keeper = car->AddComponent<CarCustomizeKeeper>();
        rim->oscilation = spring;
        rim->carObject = car;
        // The screen works on the keeper's own property through this pointer, so a purchase shows
        // up in keeper->property directly, and the keeper must outlive the screen's use of it.
        rim->carCustomizeProperty = &keeper->property;
        // The preview height is this start plus the suspension value times 0.1 along the direction
        // below: 0 gives 0.5 and 1 gives 0.6.
        rim->chassisStartPosition = {0, 0.5f, 0};
        rim->suspensionDirection = {0, 1, 0};
        h.world().EndBatch();
    }
};

TEST_F(RimScreenTest, SuspensionPreviewMovesTheAnchorAndLeavingPutsItBack) {
    keeper->property.suspension = 0.25f;
    rim->Show();
    EXPECT_FLOAT_EQ(rim->startSuspension, 0.25f);
    rim->OnSuspensionChange(1);
    EXPECT_NEAR(spring->transform().position().y, 0.6f, 1e-6);
    rim->Hide();
    // Back to the stored 0.25, that is 0.5 + 0.25 * 0.1 = 0.525.
    EXPECT_NEAR(spring->transform().position().y, 0.525f, 1e-6);
    // The slider moved only the anchor; the stored value changes on purchase.
    EXPECT_FLOAT_EQ(keeper->property.suspension, 0.25f);
}

TEST_F(RimScreenTest, BuyingWithExactlyThePriceKeepsThePreview) {
    int bought = 0;
    rim->OnBought = [&] { ++bought; };
    rim->Show();
    rim->OnSuspensionChange(0.5f);
    wheelPanel->Next();
    wheelPanel->Next();
    UserData::current->cash = 100;
    rim->Apply();
    EXPECT_EQ(UserData::current->cash, 0);
    EXPECT_FLOAT_EQ(keeper->property.suspension, 0.5f);
    // The bought rim becomes the new starting point, so closing the screen has nothing older to go
    // back to.
    EXPECT_EQ(rim->startWheelIndex, 2);
    EXPECT_EQ(bought, 1);
    // Nothing is undone as the screen closes.
    EXPECT_EQ(WheelCatalog::InstalledId(Mount(3), 0), WheelCatalog::Rims()[2].id);
    // The bought suspension of 0.5 keeps the anchor at 0.5 + 0.5 * 0.1 = 0.55.
    EXPECT_NEAR(spring->transform().position().y, 0.55f, 1e-6);
}

TEST_F(RimScreenTest, PreviewedRimsGoOnEveryMountAndComeOffAgain) {
    rim->Show();
    // SetIndex raises no change event, so it is the step after it that puts rim 1 on the car.
    wheelPanel->SetIndex(0, 3);
    wheelPanel->Next();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(WheelCatalog::InstalledId(Mount(i), 0), WheelCatalog::Rims()[1].id);
        EXPECT_EQ(WheelCatalog::InstalledId(Mount(i), 1), "Tire_010");
        // One rim and one tire: the new rim takes the old one's place and does not pile up beside
        // it.
        EXPECT_EQ(Mount(i).childCount(), 2);
        EXPECT_EQ(Mount(i).GetChild(0)->childCount(), 1);  // the brake disc
    }
    EXPECT_NEAR(Mount(0).localEulerAngles().y, 25, 1e-3);  // front wheels turned to show it
    EXPECT_NEAR(Mount(2).localEulerAngles().y, 0, 1e-3);
    UserData::current->cash = 99;
    rim->Apply();  // too little cash: nothing
    EXPECT_TRUE(rim->IsActive());
    // The refused purchase left the preview on the car, so it is Hide that has to put rim 0 back.
    rim->Hide();
    EXPECT_EQ(WheelCatalog::InstalledId(Mount(1), 0), WheelCatalog::Rims()[0].id);
    EXPECT_EQ(Mount(1).childCount(), 2);
}

}  // namespace
}  // namespace game
