// The home screen: title, balances with their free-currency buttons, the version label and the
// way into play, the garage, the shop, the daily reward and the settings.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MainMenuManager.h"
#include "game/ui/ButtonLightingEffect.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/menu/MenuHelpers.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/shared/CoverArt.h"

namespace scenes::menu {

using namespace engine;
using namespace game::kit;
namespace sprites = engine::ProceduralSprites;

namespace {

// A balance: coin, amount and a green "+" that pays a little for a watched ad.
Text* Balance(Transform& parent, const std::string& name, float x, bool diamond,
              std::function<void()> more) {
    // The x given is the pill's centre, measured from the screen's right edge. The two callers use
    // -620 and -230, so pills 340 wide stand 50 apart.
    RectTransform* pill = At(name, parent, {1, 1}, {x, -78}, {340, 92});
    Panel(pill, Color(0.07f, 0.09f, 0.16f, 0.82f));
    Coin(pill->transform(), "Icon", {0, 0.5f}, {46, 0}, 72, diamond);
    Text* amount = Prose(Box("Amount", pill->transform(), {0, 0}, {1, 1}), "0", 44, Color::White(),
                         Text::Alignment::MiddleCenter);
    amount->bold = true;
    RectTransform* plus = At("More", pill->transform(), {1, 0.5f}, {-44, 0}, {72, 72});
    MakeButton("ButtonMore", plus, ButtonStyle::Flat(kGreen), "+", 54, std::move(more));
    // The amount is returned so that the caller can keep it in the menu manager and have it
    // updated there; "0" is just the starting text.
    return amount;
}

// A square-ish button with a large glyph over a small label, placed from the parent's bottom left
// corner. The button's own caption is left empty because the two texts are laid out separately:
// the glyph takes the part above 36% of the height, the label 4% to 40%.
Button* SideButton(Transform& parent, const std::string& name, Vec2 pos, const Color& c,
                   const std::string& glyph, const std::string& label,
                   std::function<void()> onClick) {
    RectTransform* r = At(name, parent, {0, 0}, pos, {190, 170});
    Button* b = MakeButton(name, r, ButtonStyle::Flat(c), "", 0, std::move(onClick));
    Text* g = Prose(Box("Glyph", r->transform(), {0, 0.36f}, {1, 1}), glyph, 72);
    g->bold = true;
    g->gameObject().AddComponent<Shadow>()->effectColor = Color(0, 0, 0, 0.3f);
    Text* t = Prose(Box("Label", r->transform(), {0, 0.04f}, {1, 0.4f}), label, 30);
    t->bold = true;
    return b;
}

}  // namespace

// Creates the home popup under the canvas, stores its root and live labels in the menu manager,
// and returns the daily reward's warning badge, hidden, for the caller to show. Click handlers
// keep a plain pointer to the manager, which must outlive the screen, and a shared copy of the
// actions, which must not be null.
GameObject* BuildHomeScreen(Transform& canvas, game::MainMenuManager& menu,
                            std::shared_ptr<const HomeActions> actions) {
    RectTransform* home = Box("PopupHome", canvas, {0, 0}, {1, 1});
    Transform& h = home->transform();
    menu.popupHome = &home->gameObject();

    // Soft bands top and bottom keep the labels readable over the 3D view.
    RectTransform* shadeTop = Box("ShadeTop", h, {0, 1}, {1, 1});
    // With its pivot on the top edge the band hangs 250 down from there.
    shadeTop->pivot = {0.5f, 1};
    shadeTop->sizeDelta = {0, 250};
    Fill(shadeTop, Color(0.02f, 0.03f, 0.08f, 0.45f))->raycastTarget = true;
    // Everything at the bottom sits on a bar lifted clear of the banner ad.
    RectTransform* bar = Box("BottomBar", h, {0, 0}, {1, 0});
    bar->pivot = {0.5f, 0};
    bar->sizeDelta = {0, 330};
    bar->gameObject().AddComponent<BannerClearance>()->scaler =
        canvas.gameObject().GetComponent<CanvasScaler>();
    // What is parented to the bar rises with it above the banner; the title, balances and version
    // hang from the popup itself and stay put.
    Transform& b = bar->transform();
    RectTransform* shadeBottom = Box("ShadeBottom", b, {0, 0}, {1, 1});
    // The extra 600 would spread evenly above and below the 330 high bar; moving the band down by
    // 300 puts its top back at the bar's top and all the extra below it.
    shadeBottom->sizeDelta = {0, 600};  // on down under the banner, whatever its height
    shadeBottom->anchoredPosition = {0, -300};
    Fill(shadeBottom, Color(0.02f, 0.03f, 0.08f, 0.42f))->raycastTarget = true;

    RectTransform* title = At("Title", h, {0, 1}, {380, -110}, {640, 160});
    Fill(title, Color::White(), TitleBannerSprite());
    Text* name = Prose(Box("Name", title->transform(), {0, 0}, {1, 1}), "VELKARO", 92,
                       Color::Bytes(255, 244, 230));
    name->bold = true;
    name->gameObject().AddComponent<Outline>()->effectColor = Color(0.16f, 0.06f, 0.24f, 0.9f);

    game::MainMenuManager* m = &menu;
    menu.textCash = Balance(h, "Cash", -620, false, [m] { m->OnClickGetCash(); });
    menu.textDiamond = Balance(h, "Diamond", -230, true, [m] { m->OnClickGetDiamond(); });

    RectTransform* version = At("Version", h, {0, 1}, {190, -215}, {340, 40});
    menu.textVersion = Prose(version, "Version", 24, kMuted, Text::Alignment::MiddleLeft);

    // Left: the small rooms of the menu.
    SideButton(b, "ButtonSettings", {130, 120}, kCardLight, "⚙", "Settings", [actions] {
        if (actions->openSettings) actions->openSettings();
    });
    Button* daily = SideButton(b, "ButtonDailyReward", {340, 120}, kPink, "★", "Daily", [actions] {
        if (actions->openDailyReward) actions->openDailyReward();
    });
    SideButton(b, "ButtonShop", {550, 120}, kOrange, "$", "Shop", [actions] {
        if (actions->openShop) actions->openShop();
    });
    // Being a child of the daily button, the badge moves with it.
    RectTransform* warning = At("Warning", daily->transform(), {1, 1}, {-14, -14}, {44, 44});
    Fill(warning, kRed, sprites::Circle());
    Prose(Box("Mark", warning->transform(), {0, 0}, {1, 1}), "!", 30)->bold = true;
    warning->gameObject().SetActive(false);
    // The object is created as "Warning" but ends up as "DailyWarning", the name a lookup has to
    // use.
    warning->gameObject().name = "DailyWarning";

    // Right: the garage and, biggest of all, Play.
    RectTransform* garage = At("ButtonGarage", b, {1, 0}, {-650, 110}, {300, 130});
    MakeButton("ButtonGarage", garage, ButtonStyle::Flat(kBlue), "GARAGE", 46, [actions] {
        if (actions->openGarage) actions->openGarage();
    });
    RectTransform* play = At("ButtonPlay", b, {1, 0}, {-280, 120}, {400, 170});
    // Play goes straight to the manager instead of through the actions, calling OnClickPlay first
    // and ShowMode(false) after it.
    Button* playButton = MakeButton("ButtonPlay", play, ButtonStyle::Flat(kGreen), "PLAY", 72, [m] {
        m->OnClickPlay();
        m->ShowMode(false);
    });
    (void)playButton;
    RectTransform* unlocked = At("TrackUnlocked", b, {1, 0}, {-280, 250}, {400, 50});
    // "1/15" is a starting text, replaced through the reference kept in the manager.
    Text* count = Prose(unlocked, "1/15", 30, kGold);
    count->bold = true;
    menu.textTrackUnlocked = count;
    Prose(At("TrackUnlockedCaption", b, {1, 0}, {-280, 290}, {400, 40}), "TRACKS UNLOCKED", 22,
          kMuted);
    return &warning->gameObject();
}

}  // namespace scenes::menu
