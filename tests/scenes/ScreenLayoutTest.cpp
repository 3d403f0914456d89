// Every screen of the menu and of a level, opened as a player opens it and laid out at the window
// shapes players have, with the banner ad shown: its buttons, texts and icons stay inside the
// window, off the banner and off each other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/SimulatedAdView.h"
#include "engine/ui/UiSystem.h"
#include "game/customize/CustomizeScreen.h"
#include "game/customize/CustomizeUIController.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/GarageController.h"
#include "game/menu/MenuToast.h"
#include "game/menu/ShopUIController.h"
#include "game/menu/TrackUIController.h"
#include "game/session/RateGamePopup.h"
#include "game/session/TrackCompleteUIController.h"
#include "game/session/TrackMedalUIController.h"
#include "game/session/TrackPauseUIController.h"
#include "game/session/TrackPlayUIController.h"
#include "game/session/TrackWastedUIController.h"
#include "game/session/UnlockRampModePopup.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/session/PlaySessionFixture.h"
#include "tests/scenes/LayoutCheck.h"

namespace game::testing {
namespace {

// Three wide shapes and two upright ones. The last, 800x600, is not the size the tests navigate
// at, so each helper puts 1280x720 back when its loop ends.
const engine::Vec2 kWindows[] = {{1280, 720}, {2340, 1080}, {1080, 2340}, {720, 1280}, {800, 600}};

// The simulated network's banner strip, shown over whatever scene is loaded.
struct Banner {
    engine::SimulatedAdNetwork network;
    engine::SimulatedAdView* view = nullptr;
    // The order matters: the view is attached to the network before it is initialised, and the
    // banner is created before it is shown. The harness runs in between and afterwards, so that
    // the strip is up when a helper first asks for its rectangle.
    void Show(engine::Harness& h) {
        network.SetSdkKey(std::string(86, 'k'));
        view = engine::SimulatedAdView::Create(network);
        network.Initialize();
        h.Seconds(0.3);
        network.CreateBanner("banner", engine::BannerPosition::BottomCenter);
        network.ShowBanner("banner");
        h.Seconds(1.5);
    }
    // None before Show, when the view has no strip, or while the strip is hidden. The helpers
    // assert on the result, so a banner that vanished fails the test instead of quietly dropping
    // the banner check.
    std::optional<engine::Rect> Rect() const {
        engine::Transform* strip = view ? view->transform().Find("Banner") : nullptr;
        if (!strip || !strip->gameObject().activeInHierarchy()) return std::nullopt;
        return strip->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
    }
};

// Lays the named screen out at every window shape and reports what is out of place.
template <class Fixture>
void ExpectFits(Fixture& f, Banner& banner, const std::string& screen,
                std::vector<const engine::GameObject*> roots) {
    // A fatal check in a helper returns from the helper alone, so the test goes on to its next
    // screen. Null roots are caught here, before the window is resized and before they are
    // dereferenced below.
    for (auto* root : roots) ASSERT_NE(root, nullptr) << screen;
    auto& ui = f.h.engine().template System<engine::UiSystem>();
    for (engine::Vec2 size : kWindows) {
        ui.screenSizeOverride = size;
        // The rectangles are read from the finished layout, so the frames after a resize have to
        // run first.
        f.h.Seconds(0.5);
        auto strip = banner.Rect();
        ASSERT_TRUE(strip) << "the banner is shown";
        SCOPED_TRACE(screen + " at " + std::to_string(int(size.x)) + "x" +
                     std::to_string(int(size.y)));
        // LayoutFaults finds nothing wrong with an empty list, so a screen that never opened would
        // pass. At least three buttons, texts or icons in total, over all the roots, show that
        // there was something to check.
        size_t shown = 0;
        for (auto* root : roots) shown += scenes::testing::Collect(*root).size();
        EXPECT_GT(shown, 2u) << "the screen is on show";
        // The roots are checked as one list, so a text of one root lying on a button of another is
        // reported too. Each fault is a failure of its own, and the remaining shapes are still
        // tried.
        for (const std::string& fault : scenes::testing::LayoutFaults(roots, size, strip))
            ADD_FAILURE() << fault;
    }
    ui.screenSizeOverride = {1280, 720};
    f.h.Seconds(0.3);
}

// A screen's backdrop dims the whole window at every window shape, beside the banner too,
// though the screen itself is drawn smaller above the banner.
template <class Fixture>
void ExpectDimsTheWindow(Fixture& f, Banner& banner, const std::string& screen,
                         const engine::Image* backdrop) {
    ASSERT_NE(backdrop, nullptr) << screen;
    auto& ui = f.h.engine().template System<engine::UiSystem>();
    for (engine::Vec2 size : kWindows) {
        ui.screenSizeOverride = size;
        f.h.Seconds(0.5);
        ASSERT_TRUE(banner.Rect()) << "the banner is shown";
        engine::Rect r = backdrop->rectTransform()->ScreenBounds();
        // The backdrop may run past the window but may not fall short, and no rounding is allowed
        // for. At 720 wide, a span of 0..720 or -10..730 passes, while 40..680 fails.
        EXPECT_TRUE(r.x <= 0 && r.y <= 0 && r.x + r.width >= size.x && r.y + r.height >= size.y)
            << screen << " at " << size.x << "x" << size.y << ": the backdrop spans " << r.x << ".."
            << r.x + r.width << " by " << r.y << ".." << r.y + r.height;
    }
    ui.screenSizeOverride = {1280, 720};
    f.h.Seconds(0.3);
}

// The box the car covers in the window: every corner of its meshes' bounds, as the main camera
// shows them; none when a corner is behind the camera.
std::optional<engine::Rect> OnScreen(const engine::GameObject& car) {
    // The box encloses the corners of the meshes' bounds rather than their vertices, so it can be
    // larger than the car looks but does not cut any of it off. A check that passes with this box
    // holds for the drawn car as well.
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (auto* filter : car.GetComponentsInChildren<engine::MeshFilter>()) {
        if (!filter->mesh) continue;
        const engine::Bounds& b = filter->mesh->bounds;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the sign on each axis, so 0 to 7 visits all eight
            // corners: i = 5 is binary 101 and gives +x, -y, +z. The corner is in the mesh's own
            // space until TransformPoint takes it to the world.
            engine::Vec3 corner =
                b.center + b.extents * engine::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            engine::Vec3 p = cam->WorldToScreenPoint(filter->transform().TransformPoint(corner));
            // A point behind the camera has no meaningful place in the window, and including it
            // would give a false box, so the whole result is dropped.
            if (p.z <= 0) return std::nullopt;
            lo = glm::min(lo, engine::Vec2(p));
            hi = glm::max(hi, engine::Vec2(p));
        }
    }
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// At every window shape the car shows whole: inside the window, above the banner and off the
// named panels and buttons of the screen (those on show), and large enough to look at.
template <class Fixture>
void ExpectCarClear(Fixture& f, Banner& banner, const std::string& screen,
                    const engine::GameObject& car, const engine::GameObject& root,
                    const std::vector<std::string>& panels) {
    auto& ui = f.h.engine().template System<engine::UiSystem>();
    for (engine::Vec2 size : kWindows) {
        ui.screenSizeOverride = size;
        // The car is placed by the camera and the panels by the UI, so both sizes are set to the
        // same window. Otherwise the car's box and the panels' rectangles could not be compared.
        engine::Screen::width = int(size.x);
        engine::Screen::height = int(size.y);
        f.h.Seconds(0.6);
        SCOPED_TRACE(screen + " at " + std::to_string(int(size.x)) + "x" +
                     std::to_string(int(size.y)));
        auto strip = banner.Rect();
        ASSERT_TRUE(strip) << "the banner is shown";
        auto box = OnScreen(car);
        ASSERT_TRUE(box) << "the car is in front of the camera";
        // Window y grows upwards and the banner stands at the bottom, so its top edge is the
        // lowest the car may reach: a strip at y 0 that is 90 high gives a floor of 90.
        const float floor = strip->y + strip->height;
        EXPECT_TRUE(box->x >= 0 && box->x + box->width <= size.x && box->y >= floor &&
                    box->y + box->height <= size.y)
            << "the car spans " << box->x << ".." << box->x + box->width << " by " << box->y << ".."
            << box->y + box->height << ", the window above the banner " << floor << ".." << size.y;
        // The larger share counts, since a car is wide and an upright window is tall: 600x300 in
        // 1080x2340 fills 0.56 of the width but only 0.13 of the height, and passes. A car without
        // any mesh leaves the box inside out with a negative width, and fails here.
        EXPECT_GT(std::max(box->width / size.x, box->height / size.y), 0.3f)
            << "the car is shown large enough";
        for (const std::string& name : panels) {
            // A direct child is tried first, then the whole tree with hidden objects included. A
            // name found nowhere is a failure, so renaming a panel cannot silently remove its
            // check.
            engine::Transform* t = root.transform().Find(name);
            if (!t) {
                for (auto* r : root.GetComponentsInChildren<engine::RectTransform>(true))
                    if (r->gameObject().name == name) t = &r->transform();
            }
            ASSERT_NE(t, nullptr) << name;
            // The list may name buttons that are not on show for the selected car. They cover
            // nothing, so they are passed over.
            if (!t->gameObject().activeInHierarchy()) continue;
            engine::Rect r = t->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
            // Edges that merely touch do not count, as Intersect needs an overlap with some area.
            // The sizes in the message are read only when there is one.
            auto over = scenes::testing::Intersect(*box, r);
            EXPECT_FALSE(over) << "the car runs under " << name << " by " << over->width << "x"
                               << over->height;
        }
    }
    ui.screenSizeOverride = {1280, 720};
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    f.h.Seconds(0.3);
}

// In an upright window a customisation card is under the car, and it uses the window's width:
// the card spans most of it and every button on it is large enough for a thumb (a share of the
// window's width, whatever its pixel count).
template <class Fixture>
void ExpectCardUsesTheWidth(Fixture& f, const std::string& screen, const engine::GameObject& root) {
    engine::Transform* card = root.transform().Find("Card");
    ASSERT_NE(card, nullptr) << screen;
    auto& ui = f.h.engine().template System<engine::UiSystem>();
    for (engine::Vec2 size : kWindows) {
        // Only the upright shapes are measured, 1080x2340 and 720x1280, where the card must be at
        // least 918 and 612 pixels wide.
        if (size.x >= size.y) continue;
        ui.screenSizeOverride = size;
        f.h.Seconds(0.5);
        SCOPED_TRACE(screen + " at " + std::to_string(int(size.x)) + "x" +
                     std::to_string(int(size.y)));
        engine::Rect r = card->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
        EXPECT_GE(r.width, 0.85f * size.x) << "the card is " << r.width << " pixels wide";
        size_t buttons = 0;
        for (auto* b : card->gameObject().GetComponentsInChildren<engine::Button>()) {
            if (!b->enabled() || !scenes::testing::Shown(b->gameObject())) continue;
            ++buttons;
            engine::Rect s = b->GetComponent<engine::RectTransform>()->ScreenBounds();
            // The shorter side is what a thumb can miss, so that is the one compared: at least
            // 64.8 pixels in a window 1080 wide and 43.2 in one 720 wide.
            EXPECT_GE(std::min(s.width, s.height), 0.06f * size.x)
                << b->gameObject().name << " is " << s.width << "x" << s.height << " pixels";
        }
        // Without a count, a card with no visible buttons would pass the loop above untested.
        EXPECT_GE(buttons, 2u) << "the back button and the card's own";
    }
    ui.screenSizeOverride = {1280, 720};
    f.h.Seconds(0.3);
}

// The helpers above are free templates that reach the harness through the fixture, so h is made
// public here. Go runs time after each press to let the next screen open before it is measured or
// pressed.
class MenuLayoutTest : public MenuTest {
  public:
    using MenuTest::h;
    engine::GameObject* Find(const std::string& name) { return h.world().FindObject(name); }
    void Go(const std::string& button, double seconds = 1) {
        Press(button);
        h.Seconds(seconds);
    }
    Banner banner;
};

TEST_F(MenuLayoutTest, EveryMenuScreenFitsEveryWindowBesideTheBanner) {
    // The profile is written before the menu opens, so the screens are built with these values.
    Profile([](UserData& u) {
        u.numTrackUnlocked = 8;  // the ramp mode is open
        u.cash = 40000;
        u.diamond = 300;
    });
    MainMenuManager& m = Open();
    Settle();
    // The daily reward may already be open over the home screen, where it would be in the way. It
    // is closed here and opened again by its button when its turn comes.
    if (m.popupDailyReward->IsActive()) Go("ButtonClose");
    banner.Show(h);
    h.engine().System<engine::UiSystem>().screenSizeOverride = {1280, 720};
    h.Seconds(0.5);

    ExpectFits(*this, banner, "home", {m.popupHome.Get()});
    Go("ButtonDailyReward");
    ExpectFits(*this, banner, "daily reward", {&m.popupDailyReward->gameObject()});
    Go("ButtonClose");
    Go("ButtonShop");
    auto* shop = engine::FindFirstObjectByType<ShopUIController>();
    ASSERT_NE(shop, nullptr);
    ExpectFits(*this, banner, "shop", {&shop->gameObject()});
    m.ShowMessage("Not enough diamonds");  // the toast over the shop
    h.Seconds(0.3);
    // Both roots go in together, so the message is also checked against the shop's buttons and
    // texts beneath it.
    ExpectFits(*this, banner, "shop with a message", {&shop->gameObject(), &m.toast->gameObject()});
    // The next press of ButtonClose is meant for the shop, so the shop must still be the open
    // screen after the message.
    ASSERT_TRUE(shop->IsActive());
    Go("ButtonClose");
    m.popupOfferCash->SetActive(true);
    h.Seconds(1);
    ExpectFits(*this, banner, "offer popup", {m.popupOfferCash.Get()});
    m.popupOfferCash->SetActive(false);
    Go("ButtonSettings");
    ExpectFits(*this, banner, "settings", {Find("PopupSettings")});
    Go("ButtonControls");
    ExpectFits(*this, banner, "controls", {Find("PopupControls")});
    // The controls were opened from the settings, so the two are left in reverse order: first the
    // controls, then the settings.
    Go("ButtonControlsDone");
    Go("ButtonContinue");

    Go("ButtonPlay");
    ExpectFits(*this, banner, "mode chooser", {m.goScrollMode.Get()});
    Go("FrameTrack");
    ExpectFits(*this, banner, "track levels", {m.goScrollTrack.Get()});
    Go("ButtonBack");
    Go("FrameFallBreak");
    ExpectFits(*this, banner, "ramp levels", {m.goScrollFallBreak.Get()});
    Go("ButtonBack");
    Go("FrameTrack");
    // The first track's button is pressed through its own controller, which picks that row without
    // relying on a button name. This leads on to the garage.
    m.tfTrackUI->GetChild(0)->gameObject().GetComponent<TrackUIController>()->buttonSelect->Press();
    h.Seconds(1);
    ExpectFits(*this, banner, "garage", {m.popupGarage.Get()});
    auto* garage = GarageController::Instance.Get();
    ASSERT_TRUE(garage && garage->currentCarSelected);
    // The car measured is the one the garage has selected, and the same object is followed through
    // the customisation screens below.
    engine::GameObject* car = garage->listCars[size_t(garage->currentCarSelected->index)].Get();
    ASSERT_NE(car, nullptr);
    ExpectCarClear(*this, banner, "garage", *car, *m.popupGarage,
                   {"PanelRoster", "PanelStats", "TextCarName", "ButtonPlay", "ButtonReady",
                    "ButtonUnlockCash", "ButtonUnlockAds", "ButtonCustomize"});

    Go("ButtonCustomize");
    ExpectFits(*this, banner, "customisation", {Find("CustomizeHub")});
    ExpectCarClear(*this, banner, "customisation", *car, *Find("CustomizeHub"),
                   {"Card", "Balances"});
    ExpectCardUsesTheWidth(*this, "customisation", *Find("CustomizeHub"));
    auto* hub = Find("CustomizeHub")->GetComponent<CustomizeUIController>();
    ASSERT_NE(hub, nullptr);
    using Open = void (CustomizeUIController::*)();
    // Each screen is opened by a call on the hub, and the loop hides it and shows the hub again
    // before the next, so each one starts from the same state.
    const std::pair<const char*, Open> screens[] = {
        {"CustomizePaint", &CustomizeUIController::OpenCustomizeColor},
        {"CustomizeDecal", &CustomizeUIController::OpenCustomizeDecal},
        {"CustomizeRim", &CustomizeUIController::OpenCustomizeRim}};
    for (const auto& [name, open] : screens) {
        (hub->*open)();
        h.Seconds(1);
        engine::GameObject* screen = Find(name);
        // A screen that was not found is reported by this call. The steps after it are guarded, so
        // the other screens still get their turn.
        ExpectFits(*this, banner, name, {screen});
        if (screen) ExpectCarClear(*this, banner, name, *car, *screen, {"Card", "Balances"});
        if (screen) ExpectCardUsesTheWidth(*this, name, *screen);
        if (screen) screen->GetComponent<CustomizeScreen>()->Hide();
        h.Seconds(0.5);
        hub->Show();
        h.Seconds(1);
    }
}

class PlayLayoutTest : public PlaySessionTest {
  public:
    using PlaySessionTest::h;
    engine::GameObject* Find(const std::string& name) { return h.world().FindObject(name); }
    // Presses the first active button with exactly this name and gives the result a second to
    // appear. A missing button is recorded as a failure, but the test carries on.
    void Press(const std::string& name) {
        for (auto* b : engine::FindObjectsByType<engine::Button>())
            if (b->gameObject().name == name) {
                b->Press();
                h.Seconds(1);
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    Banner banner;
};

TEST_F(PlayLayoutTest, EveryLevelScreenFitsEveryWindowBesideTheBanner) {
    Start(GameMode::Track, 0);
    banner.Show(h);
    h.Seconds(1);
    // This call alone runs 2.8 seconds of harness time, five shapes at 0.5 and 0.3 at the end. The
    // intro has to stay up that long, on top of the 2.8 seconds since the level started.
    ExpectFits(*this, banner, "intro", {Find("PopupIntro")});
    auto* screens = Find("ScreensCanvas");
    ASSERT_NE(screens, nullptr);
    h.Seconds(12);  // past the intro: the HUD and the driving controls
    for (auto* hud : engine::FindObjectsByType<TrackPlayUIController>())
        ExpectFits(*this, banner, "HUD", {&hud->gameObject()});
    // The driving controls share the HUD's window.
    if (engine::GameObject* controls = Find("PlayerCanvas"))
        ExpectFits(*this, banner, "driving controls", {controls});
    // The repair prompts beside the HUD.
    engine::GameObject* notice =
        Find("ScreensCanvas")->transform().Find("SafeArea/NotiRepair")
            ? &Find("ScreensCanvas")->transform().Find("SafeArea/NotiRepair")->gameObject()
            : nullptr;
    engine::GameObject* hint =
        Find("ScreensCanvas")->transform().Find("SafeArea/TutRepair")
            ? &Find("ScreensCanvas")->transform().Find("SafeArea/TutRepair")->gameObject()
            : nullptr;
    ASSERT_TRUE(notice && hint);
    // The prompts are switched on by hand, without damaging a car, and measured together so that
    // an overlap between the two shows up. They are hidden again before the other screens are
    // opened.
    notice->SetActive(true);
    hint->SetActive(true);
    h.Seconds(1);
    ExpectFits(*this, banner, "repair prompts", {notice, hint});
    notice->SetActive(false);
    hint->SetActive(false);

    // Each screen on its own, as the level opens it.
    auto* pause = engine::FindFirstObjectByType<TrackPauseUIController>(true);
    ASSERT_NE(pause, nullptr);
    pause->gameObject().SetActive(true);
    h.Seconds(1);
    ExpectFits(*this, banner, "pause", {&pause->gameObject()});
    ExpectDimsTheWindow(*this, banner, "pause",
                        pause->transform().Find("Backdrop")->GetComponent<engine::Image>());
    Press("ButtonControls");
    ExpectFits(*this, banner, "controls", {Find("PopupControls")});
    Press("ButtonControlsDone");
    pause->gameObject().SetActive(false);
    // The pause screen was switched off directly and not left through its own button, so the time
    // scale is set to normal here for the screens that follow.
    engine::Time::SetTimeScale(1);
    h.Seconds(0.5);

    auto* wasted = engine::FindFirstObjectByType<TrackWastedUIController>(true);
    wasted->Show();
    h.Seconds(2);
    ExpectFits(*this, banner, "wasted", {&wasted->gameObject()});
    wasted->gameObject().SetActive(false);

    ui->popupLose->SetActive(true);
    h.Seconds(1);
    ExpectFits(*this, banner, "lose", {ui->popupLose.Get()});
    ui->popupLose->SetActive(false);

    auto* win = engine::FindFirstObjectByType<TrackCompleteUIController>(true);
    win->Show();
    // The times card with the longest texts it shows: a first medal and its banner.
    auto* times = engine::FindFirstObjectByType<TrackMedalUIController>(true);
    ASSERT_NE(times, nullptr);
    // The record matches the run: its best time is the same 75.5 seconds that Present gets as the
    // run's time, and it is marked as new. Present comes after Show, so that the card holds these
    // values when it is measured.
    RecordUpdate best;
    best.after.bestTime = 75.5f;
    best.after.wins = 2;
    best.medal = Medal::Silver;
    best.newBestTime = true;
    times->Present(best, {60, 80, 62}, 75.5f);
    // The longer wait lets the win screen and the times card finish appearing, so they are
    // measured at their final places.
    h.Seconds(5);
    ExpectFits(*this, banner, "level complete", {&win->gameObject()});
    ExpectDimsTheWindow(*this, banner, "level complete", win->background.Get());
    auto* rate = engine::FindFirstObjectByType<RateGamePopup>(true);
    // The level-complete screen stays open underneath from here on. Only the popup is passed as a
    // root, so lying over that screen is not reported as an overlap.
    rate->Show();
    h.Seconds(1);
    ExpectFits(*this, banner, "rate", {&rate->gameObject()});
    // The rate popup is closed before the unlock popup opens, so that each is shown without the
    // other.
    rate->gameObject().SetActive(false);
    auto* unlock = engine::FindFirstObjectByType<UnlockRampModePopup>(true);
    unlock->Show();
    h.Seconds(1);
    ExpectFits(*this, banner, "unlock", {&unlock->gameObject()});
}

}  // namespace
}  // namespace game::testing
