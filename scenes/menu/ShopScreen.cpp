// The shop: free diamonds for an ad, cash packs bought with diamonds, diamond packs and ad
// removal sold as store products; and the cash-for-an-ad offer the garage opens.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/IAPPack.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/PopupOfferCash.h"
#include "game/menu/ShopFrame.h"
#include "game/menu/ShopUIController.h"
#include "game/ui/PortraitFit.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/UIAnimationAnchoredPos.h"
#include "game/ui/UIAnimationCanvasGroup.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/menu/BalanceStrip.h"
#include "scenes/menu/MenuHelpers.h"
#include "scenes/menu/MenuScreens.h"
#include "scenes/menu/PopupMotion.h"

namespace scenes::menu {

using namespace engine;
using namespace game::kit;
namespace sprites = engine::ProceduralSprites;

namespace {

// Without an ad network the offer is a bonus, not an ad.
const char* kWatchAd() {
    // Asked when a button is built, so the caption stays as it was at that moment.
    return engine::AdMediation::InstalledHasAdNetwork() ? "WATCH AD" : "GET BONUS";
}

// Shared by the viewport, each page and the strip, so that one page exactly fills the visible
// width; change them together.
constexpr float kPageWidth = 1400;

// The rectangle and transform of one tile: the first for adding components or resizing, the second
// as the parent for its contents.
struct Tile {
    RectTransform* rect;
    Transform& t;
};

// Builds the common shell of a tile: frame component, card, coloured band and title. `order` names
// the tile and sets its frame's delay, while the frame's index comes from the push into
// `shopFrames`. Callers must therefore build tiles in rising order without gaps, or the
// index-based resizing in BuildShopScreen hits the wrong ones.
Tile ShopTile(Transform& page, game::ShopUIController& shop, int order, float x, const Color& tint,
              const std::string& title) {
    RectTransform* r = At("Tile" + std::to_string(order), page, {0.5f, 0.5f}, {x, 0}, {400, 480});
    auto* frame = r->gameObject().AddComponent<game::ShopFrame>();
    frame->rectTransform = r;
    frame->canvasGroup = r->gameObject().AddComponent<CanvasGroup>();
    frame->delay = float(order);
    shop.shopFrames.push_back(frame);
    Panel(r, kCardLight);
    Plate(Box("Band", r->transform(), {0, 0.78f}, {1, 1}, 8), tint)->raycastTarget = false;
    Prose(Box("Title", r->transform(), {0, 0.78f}, {1, 1}, 8), title, 38)->bold = true;
    return {r, r->transform()};
}

// Lays out icon and number by fractions of the parent's height, so the same code serves a 480-high
// tile and the taller cash offer panel. The text ends at 0.3 from below, which leaves the tiles'
// buttons, at 0.05 to 0.2, uncovered.
void Amount(Transform& t, bool diamond, const std::string& amount) {
    Coin(t, "Icon", {0.5f, 0.56f}, {0, 0}, 130, diamond);
    Text* a = Prose(Box("Amount", t, {0, 0.3f}, {1, 0.42f}), amount, 56, diamond ? kCyan : kGold);
    a->bold = true;
    a->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.5f);
}

// Anchored to the strip's left edge with a left pivot, so the position is the page's left side and
// the width comes from `sizeDelta` alone. Page 2, for example, starts at 2 x 1400 = 2800.
RectTransform* Page(Transform& strip, int index, const std::string& caption) {
    RectTransform* page = Box("Page" + std::to_string(index), strip, {0, 0}, {0, 1});
    page->pivot = {0, 0.5f};
    page->sizeDelta = {kPageWidth, 0};
    page->anchoredPosition = {index * kPageWidth, 0};
    Prose(At("Caption", page->transform(), {0.5f, 1}, {0, -30}, {1200, 50}), caption, 28, kMuted);
    return page;
}

// Builds a tile bought through the store. `removeAds` picks the component type, the tint and the
// contents together; `amount` is ignored when it is set.
game::IAPPack* StoreTile(Transform& page, game::ShopUIController& shop, int order, float x,
                         const std::string& title, const std::string& amount, float price,
                         bool removeAds) {
    Tile tile = ShopTile(page, shop, order, x, removeAds ? kRed : kBlue, title);
    game::IAPPack* pack = removeAds ? tile.rect->gameObject().AddComponent<game::RemoveAdsIAPPack>()
                                    : tile.rect->gameObject().AddComponent<game::IAPPack>();
    // For the remove-ads tile the price group is child 0: it goes away once ads are removed.
    RectTransform* priceGroup = Box("Price", tile.t, {0.08f, 0.05f}, {0.92f, 0.2f});
    // ShopTile has already added the band and the title, so the price group has to be moved ahead
    // of them to become child 0.
    if (removeAds) priceGroup->transform().SetAsFirstSibling();
    game::IAPPack* p = pack;
    // The button gets no caption of its own: the currency and the price are two texts laid over
    // it, aligned right and left so that they meet at about 37% of its width.
    MakeButton("ButtonBuy", priceGroup, ButtonStyle::Flat(kGreen), "", 0,
               [p] { p->OnPurchaseClick(); });
    Prose(Box("Currency", priceGroup->transform(), {0, 0}, {0.36f, 1}), "US$", 30,
          Color(1, 1, 1, 0.8f), Text::Alignment::MiddleRight);
    // Left empty here and handed to the pack, which also receives the number; the builder itself
    // writes no price text.
    pack->textPrice = Prose(Box("Label", priceGroup->transform(), {0.38f, 0}, {1, 1}), "", 44,
                            Color::White(), Text::Alignment::MiddleLeft);
    pack->textPrice->bold = true;
    pack->priceDiamond = price;
    if (removeAds) {
        // The cast holds because the same flag chose RemoveAdsIAPPack when the component was
        // added.
        static_cast<game::RemoveAdsIAPPack*>(pack)->grayScaleMaterial =
            Graphic::GreyscaleMaterial();
        Panel(tile.rect, kCardLight);
        Prose(Box("Glyph", tile.t, {0, 0.4f}, {1, 0.72f}), "NO ADS", 70, kRed)->bold = true;
        Prose(Box("Note", tile.t, {0, 0.24f}, {1, 0.4f}), "The banner goes for good", 26, kMuted);
    } else {
        Amount(tile.t, true, amount);
    }
    // The title is part of the product id, so renaming a tile also changes which product it stands
    // for.
    pack->id = "velkaro." + title;
    return pack;
}

// Makes a button that doubles as a toggle: both work on the button's own image, which shows an
// outline when unselected and a filled shape when selected. `click` is taken by value and moved
// into the button.
game::ToggleButton* Tab(Transform& bar, const std::string& name, float x, const std::string& label,
                        std::function<void()> click) {
    RectTransform* r = At(name, bar, {0.5f, 0.5f}, {x, 0}, {400, 96});
    Button* b = MakeButton(name, r, ButtonStyle::Flat(kBlue), label, 40, std::move(click));
    auto* toggle = r->gameObject().AddComponent<game::ToggleButton>();
    toggle->image = b->GetComponent<Image>();
    toggle->normalSprite = sprites::RoundedFrame();
    toggle->selectedSprite = sprites::RoundedRect();
    toggle->image->sprite = toggle->normalSprite;  // the shop selects its first tab when it opens
    return toggle;
}

}  // namespace

// Builds the popup from the outside in: veil, panel, tabs, then a clipped viewport with a strip of
// three pages side by side. The controller is created first because tiles register with it and
// button callbacks capture it. The animations come last, once the panel they move exists, and the
// whole popup is left inactive.
game::ShopUIController& BuildShopScreen(Transform& canvas, game::MainMenuManager& menu) {
    RectTransform* root = Box("PopupShop", canvas, {0, 0}, {1, 1});
    auto* shop = root->gameObject().AddComponent<game::ShopUIController>();
    CanvasGroup* group = Group(root->gameObject());
    Transform& s = root->transform();
    Veil(s);

    RectTransform* panel = At("Panel", s, {0.5f, 0.5f}, {0, 50}, {1520, 880});
    Panel(panel, kCard);
    panel->gameObject().AddComponent<game::PortraitFit>();
    Transform& p = panel->transform();
    Text* head = Prose(At("Heading", p, {0.5f, 1}, {0, -70}, {800, 90}), "SHOP", 64, kGold);
    head->bold = true;
    head->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.6f);
    BuildBalanceStrip(p, {0, 1}, {270, -70});  // what the packs are paid from and paid into

    RectTransform* bar = At("Tabs", p, {0.5f, 1}, {0, -170}, {1300, 100});
    // Callbacks hold this raw pointer. Their buttons sit under the object that carries the
    // controller.
    game::ShopUIController* sh = shop;
    // The tabs run left to right in the order of the pages below: free rewards, cash, diamonds.
    shop->rewardToggleButton =
        Tab(bar->transform(), "TabReward", -430, "FREE", [sh] { sh->ClickReward(); });
    shop->cashToggleButton = Tab(bar->transform(), "TabCash", 0, "CASH", [sh] { sh->ClickCash(); });
    shop->diamondToggleButton =
        Tab(bar->transform(), "TabDiamond", 430, "DIAMONDS", [sh] { sh->ClickDiamond(); });

    RectTransform* viewport = At("Viewport", p, {0.5f, 0.5f}, {0, -80}, {kPageWidth, 600});
    // The strip is 4200 wide and the viewport 1400, so the mask is what hides the two pages not in
    // view.
    viewport->gameObject().AddComponent<RectMask2D>();
    shop->canvasRectTransform = viewport;
    RectTransform* strip = Box("Strip", viewport->transform(), {0, 0}, {0, 1});
    strip->pivot = {0, 0.5f};
    strip->sizeDelta = {3 * kPageWidth, 0};
    shop->scrollContent = strip;
    Transform& st = strip->transform();

    // Counts on across all pages: 0 and 1 are the free tiles, 2 to 4 the cash packs, 5 to 8 the
    // store products.
    int order = 0;
    RectTransform* free =
        Page(st, 0,
             engine::AdMediation::InstalledHasAdNetwork() ? "Watch a short ad for a free reward"
                                                          : "A free bonus, once in a while");
    Tile gift = ShopTile(free->transform(), *shop, order++, -230, kPink, "FREE DIAMONDS");
    Amount(gift.t, true, "+" + std::to_string(game::ShopUIController::kFreeDiamonds));
    MakeButton("ButtonWatch", Box("Watch", gift.t, {0.08f, 0.05f}, {0.92f, 0.2f}),
               ButtonStyle::Flat(kGreen), kWatchAd(), 40, [sh] { sh->GetFreeRewards(); });
    // Free cash is granted by the menu controller, not the shop, so this callback needs the menu's
    // address and the menu must outlive the button.
    game::MainMenuManager* m = &menu;
    Tile freeCash = ShopTile(free->transform(), *shop, order++, 230, kOrange, "FREE CASH");
    Amount(freeCash.t, false, "+" + std::to_string(game::MainMenuManager::kCashForAd));
    MakeButton("ButtonWatch", Box("Watch", freeCash.t, {0.08f, 0.05f}, {0.92f, 0.2f}),
               ButtonStyle::Flat(kGreen), kWatchAd(), 40, [m] { m->OnClickGetCash(); });

    RectTransform* cash = Page(st, 1, "Trade diamonds for cash");
    // Tiles 400 wide at a spacing of 440 leave gaps of 40, and the outer edges at 640 stay within
    // the page's half width of 700.
    const float xs[3] = {-440, 0, 440};
    for (int i = 0; i < 3; ++i) {
        const auto& pack = game::ShopUIController::kCashPacks[i];
        Tile t = ShopTile(cash->transform(), *shop, order++, xs[i], kOrange,
                          "CASH PACK " + std::to_string(i + 1));
        Amount(t.t, false, std::to_string(pack.cash));
        RectTransform* buy = Box("Buy", t.t, {0.08f, 0.05f}, {0.92f, 0.2f});
        // `i` is captured by value, so each button keeps its own pack number. The controller has
        // one purchase method per pack, hence the branches; a fourth pack would need its own
        // branch as well as an entry in `xs`.
        MakeButton("ButtonBuy", buy, ButtonStyle::Flat(kGreen), "", 0, [sh, i] {
            if (i == 0)
                sh->PurchaseCash1();
            else if (i == 1)
                sh->PurchaseCash2();
            else
                sh->PurchaseCash3();
        });
        // The tile's big icon shows the cash gained, while this small one is a diamond because the
        // price is paid in diamonds.
        Coin(buy->transform(), "Icon", {0.3f, 0.5f}, {0, 0}, 56, true);
        Prose(Box("Label", buy->transform(), {0.4f, 0}, {1, 1}), std::to_string(pack.price), 44,
              Color::White(), Text::Alignment::MiddleLeft)
            ->bold = true;
    }

    RectTransform* store = Page(st, 2, "Store products");
    const float xs4[4] = {-525, -175, 175, 525};
    StoreTile(store->transform(), *shop, order++, xs4[0], "HANDFUL", "350", 0.99f, false);
    StoreTile(store->transform(), *shop, order++, xs4[1], "POUCH", "100", 0.49f, false);
    StoreTile(store->transform(), *shop, order++, xs4[2], "CHEST", "2000", 4.99f, false);
    StoreTile(store->transform(), *shop, order++, xs4[3], "REMOVE ADS", "", 2.99f, true);
    // Four tiles stand only 350 apart, so the default width of 400 would overlap and reach 725,
    // past the mask at 700. At 320 they leave gaps of 30 and end at 685. The indices are the four
    // store tiles; adding a tile to an earlier page shifts them.
    for (int i = 5; i < 9; ++i) shop->shopFrames[i]->rectTransform->sizeDelta = {320, 480};

    RectTransform* close = At("ButtonClose", p, {1, 1}, {-60, -60}, {90, 90});
    MakeButton("ButtonClose", close, ButtonStyle::Flat(kRed), "✕", 48, [sh] { sh->Hide(); });

    // The pages are as wide as the viewport, so the strip keeps its size on every screen shape
    // (the panel itself grows on an upright phone).
    shop->scalations = {{1.0f, 1.0f}};
    PopupMotion motion = MakePopupMotion(root->gameObject(), group, panel, {0, -80}, s);
    shop->showAnimations = motion.show;
    shop->fadeOutAnimation = motion.fadeOut;
    // Longer than the 0.35 s slide, so taps stay blocked until the panel has arrived; the hide
    // value equals the 0.25 s fade-out.
    shop->showBlockDuration = 0.5f;
    shop->hideBlockDuration = 0.25f;
    shop->blocker = motion.blocker;
    root->gameObject().SetActive(false);
    return *shop;
}

// A simpler popup than the shop: it has no opening or closing animation, and its close button just
// deactivates the root. The menu gets that same root object, so showing the offer means activating
// it.
void BuildOfferCashPopup(Transform& canvas, game::MainMenuManager& menu) {
    RectTransform* root = Box("PopupOfferCash", canvas, {0, 0}, {1, 1});
    auto* offer = root->gameObject().AddComponent<game::PopupOfferCash>();
    Veil(root->transform());
    RectTransform* panel = At("Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {900, 620});
    Panel(panel, kCard);
    panel->gameObject().AddComponent<game::PortraitFit>();
    Transform& p = panel->transform();
    Prose(At("Heading", p, {0.5f, 1}, {0, -70}, {800, 80}), "NEED MORE CASH?", 56, kGold)->bold =
        true;
    Amount(p, false, "+" + std::to_string(game::PopupOfferCash::kCash));
    MakeButton("ButtonWatch", At("Watch", p, {0.5f, 0}, {0, 100}, {460, 120}),
               ButtonStyle::Flat(kGreen), kWatchAd(), 46, [offer] { offer->OnClickGetCash(); });
    GameObject* self = &root->gameObject();
    MakeButton("ButtonClose", At("Close", p, {1, 1}, {-56, -56}, {86, 86}), ButtonStyle::Flat(kRed),
               "✕", 46, [self] { self->SetActive(false); });
    menu.popupOfferCash = self;
    self->SetActive(false);
}

}  // namespace scenes::menu
