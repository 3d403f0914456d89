/*
 * Builds the hub, paint and decal screens, adds the rim screen, and ties the four together with
 * the flow and the key handler. Each builder takes the same path: make a card, add the controller,
 * attach the two, then fill the sheet. BuildCustomizeScreens runs them inside one world batch,
 * gives the flow its screens, collects the cards and balance strips, and leaves the screens
 * inactive. FrameBesideCards then passes those collected rectangles to the camera framing, so it
 * needs the finished result. Paint and decal share BuildPicker, and DecalSwatch keeps the decal
 * preview in step with the selector and picker.
 */
#include "scenes/menu/CustomizeScreens.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/customize/ColorPicker.h"
#include "game/customize/CustomizeColorUIController.h"
#include "game/customize/CustomizeDecalUIController.h"
#include "game/customize/CustomizeFlow.h"
#include "game/customize/CustomizeRimUIController.h"
#include "game/customize/CustomizeUIController.h"
#include "game/customize/DecalCatalog.h"
#include "game/customize/HChannelSlider.h"
#include "game/customize/SVChannelPicker.h"
#include "game/customize/SelectOptionPanel.h"
#include "game/ui/UIAnimationAnchoredPos.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/menu/CustomizeCard.h"
#include "scenes/menu/CustomizeKeys.h"
#include "scenes/menu/CustomizeRimScreen.h"
#include "scenes/menu/ShowcaseFraming.h"

namespace scenes {

using engine::Color;
using engine::Vec2;
using namespace customize;
using namespace game::kit;

namespace {

// Shows the decal the selector points at, tinted with the picker's colour.
class DecalSwatch : public engine::Component {
  public:
    // Set by BuildDecal. The screen, panel and image are required; without a picker or a label
    // just that part of the update is left out.
    engine::Ref<game::CustomizeDecalUIController> screen;
    engine::Ref<game::SelectOptionPanel> panel;
    engine::Ref<game::ColorPicker> picker;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> label;
    // Reads the selector and the picker each frame, so neither has to report its changes.
    void LateUpdate() override {
        if (!screen || !panel || !image) return;
        const game::DecalChoices& choices = screen->choices;
        // An index beyond the list shows the last decal: index 7 with five choices becomes 4.
        const int i = std::clamp(panel->index, 0, choices.Count() - 1);
        engine::TexturePtr picture = choices.Texture(i);
        // A sprite is made only when the texture changes or the image has none, not once a frame.
        if (picture != shown_ || !image->sprite) {
            image->sprite = ToSprite(picture);
            shown_ = picture;
        }
        // Kept outside the texture test, because the colour can change while the decal stays the
        // same.
        if (picker) image->color = picker->Color();
        // The label counts from one: index 0 of eight choices reads 1/8 after the name.
        if (label)
            label->text = choices.Name(i) + "  ·  " + std::to_string(i + 1) + "/" +
                          std::to_string(choices.Count());
    }

  private:
    // The texture last turned into a sprite. It starts empty, so the first decal shown replaces
    // the picture BuildDecal put there.
    engine::TexturePtr shown_;
};

// A saturation/value square over a hue bar; returns the picker component (on `host`).
game::ColorPicker* BuildPicker(engine::GameObject& host, engine::Transform* sheet, Vec2 squareAt,
                               float squareSize, Vec2 barAt, float barWidth) {
    // The plate is 12 larger than the square, which leaves a border of 6 on each side.
    engine::RectTransform* frame =
        At("SVFrame", *sheet, {0.5f, 0.5f}, squareAt, Vec2(squareSize + 12));
    Panel(frame, kInset);
    engine::RectTransform* square = At("SV", *sheet, {0.5f, 0.5f}, squareAt, Vec2(squareSize));
    square->gameObject().AddComponent<engine::Image>();
    auto* sv = square->gameObject().AddComponent<game::SVChannelPicker>();
    // Black and white are the same for every hue, so these three corners can be set once.
    sv->m_bottomRightColor = Color::White();
    sv->m_topRightColor = Color::Black();
    sv->m_topLeftColor = Color::Black();
    sv->rectTransform = square;
    engine::RectTransform* svMarker =
        At("Marker", square->transform(), {0.5f, 0.5f}, {0, 0}, {34, 34});
    // The marker lies over the square; without this it would catch presses meant for the picker
    // below it.
    Fill(svMarker, Color::White(), engine::ProceduralSprites::Ring())->raycastTarget = false;
    svMarker->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0, 0.6f);
    sv->pointerRectTransform = svMarker;

    engine::RectTransform* bar = At("Hue", *sheet, {0.5f, 0.5f}, barAt, {barWidth, 34});
    auto* rainbow = bar->gameObject().AddComponent<engine::Image>();
    rainbow->sprite = RainbowSprite();
    auto* hue = bar->gameObject().AddComponent<game::HChannelSlider>();
    hue->rectTransform = bar;
    // At 50 high on a bar of 34, the marker stands out 8 above and 8 below.
    engine::RectTransform* hueMarker =
        At("Marker", bar->transform(), {0.5f, 0.5f}, {0, 0}, {16, 50});
    Panel(hueMarker, Color::White())->raycastTarget = false;
    hueMarker->gameObject().AddComponent<engine::Outline>()->effectColor = Color(0, 0, 0, 0.5f);
    hue->pointerRectTransform = hueMarker;

    // The picker sits on the host, apart from its two channels on the sheet, and reaches them
    // through these references. CustomizeKeys::Nudge does nothing unless both are set.
    auto* picker = host.AddComponent<game::ColorPicker>();
    picker->svChannel = sv;
    picker->hChannel = hue;
    return picker;
}

// Besides building the hub, this adds its buttons to the key handler's list. The tile order is
// therefore also the order in which the focus moves.
game::CustomizeUIController* BuildHub(engine::Transform& canvas, engine::GameObject* blocker,
                                      CustomizeKeys& keys) {
    Card card = MakeCard(canvas, "CustomizeHub", "CUSTOMIZE");
    auto* hub = card.screen->AddComponent<game::CustomizeUIController>();
    Attach(*hub, card, blocker);
    engine::Ref<game::CustomizeUIController> self(hub);
    // A pointer to the opening method in each entry lets one loop and one click handler serve the
    // three tiles.
    struct Entry {
        const char* title;
        const char* sub;
        void (game::CustomizeUIController::*open)();
        Color tint;
    } entries[] = {
        {"PAINT", "Body colour", &game::CustomizeUIController::OpenCustomizeColor,
         Color::Bytes(239, 83, 80)},
        {"DECAL", "Pattern and tint", &game::CustomizeUIController::OpenCustomizeDecal,
         Color::Bytes(66, 165, 245)},
        {"WHEELS", "Rims, tyres, ride height", &game::CustomizeUIController::OpenCustomizeRim,
         Color::Bytes(255, 183, 77)},
    };
    for (int i = 0; i < 3; ++i) {
        // The click handler outlives the local array, so it captures a copy of the entry. The
        // title pointers in it stay valid because they point to string literals.
        const Entry e = entries[i];
        engine::GameObject* tile = &MakeButton("Entry", *card.sheet, {0.5f, 0.5f}, {0, 0},
                                               {396, 132}, CustomizeStyle(kInset), "", 0,
                                               [self, e] {
                                                   if (self) (self.Get()->*e.open)();
                                               })
                                        ->gameObject();
        auto* rt = tile->GetComponent<engine::RectTransform>();
        // Gives y = 150, 0 and -150. Tiles 132 high at steps of 150 leave gaps of 18.
        rt->anchoredPosition = Vec2(0, 150 - i * 150.0f);
        engine::RectTransform* icon = At("Icon", tile->transform(), {0, 0.5f}, {66, 0}, {88, 88});
        // The first tile's disc is a fixed dark colour; the other two use their entry's tint.
        Fill(icon, i == 0 ? Color::Bytes(44, 54, 84) : e.tint, engine::ProceduralSprites::Circle())
            ->raycastTarget = false;
        engine::SpritePtr glyph = i == 0   ? PaletteSprite()
                                  : i == 1 ? ToSprite(game::DecalCatalog::Texture(4))
                                           : WheelIconSprite();
        auto* g = Fill(At("Glyph", icon->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(i == 0 ? 76 : 64)),
                       Color::White(), glyph);
        // Lets a press on the picture reach the tile's button.
        g->raycastTarget = false;
        Caption(tile->transform(), e.title, 26, {0, 0.5f}, {240, 40}, kText,
                engine::Text::Alignment::MiddleLeft, true)
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition = Vec2(250, 18);
        Caption(tile->transform(), e.sub, 18, {0, 0.5f}, {240, 30}, kMuted,
                engine::Text::Alignment::MiddleLeft)
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition = Vec2(250, -22);
        Caption(tile->transform(), "›", 44, {1, 0.5f}, {40, 60}, kGold)
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition = Vec2(-30, 2);
        // The tiles follow the card in, one after another.
        auto* slide = tile->AddComponent<game::UIAnimationAnchoredPos>();
        slide->rectTransform = rt;
        slide->offset = {90, 0};
        slide->duration = 0.35f;
        // The delays are 0.06, 0.12 and 0.18 seconds, so the last tile comes to rest after 0.18 +
        // 0.35 = 0.53 seconds.
        slide->delay = 0.06f * (i + 1);
        // Appended, so animations already in the screen's list stay.
        hub->showAnimations.emplace_back(slide);
        keys.hubEntries.emplace_back(tile->GetComponent<engine::Button>());
    }
    return hub;
}

game::CustomizeColorUIController* BuildPaint(engine::Transform& canvas,
                                             engine::GameObject* blocker) {
    Card card = MakeCard(canvas, "CustomizePaint", "PAINT");
    auto* paint = card.screen->AddComponent<game::CustomizeColorUIController>();
    Attach(*paint, card, blocker);
    // The bar's width of 312 equals the square's 300 plus its border, so their edges line up. The
    // frame ends at 70 - 156 = -86, above the bar's top at -111.
    paint->colorPicker = BuildPicker(*card.screen, card.sheet, {0, 70}, 300, {0, -128}, 312);
    engine::Ref<game::CustomizeColorUIController> self(paint);
    // The click runs the same Paint() that CustomizeKeys calls on confirm.
    paint->costText = BuyButton(*card.sheet, "PAINT", [self] {
        if (self) self->Paint();
    });
    return paint;
}

game::CustomizeDecalUIController* BuildDecal(engine::Transform& canvas,
                                             engine::GameObject* blocker) {
    Card card = MakeCard(canvas, "CustomizeDecal", "DECAL");
    auto* decal = card.screen->AddComponent<game::CustomizeDecalUIController>();
    Attach(*decal, card, blocker);
    // One panel is shared by the controller, the two arrow buttons and the swatch, so they work on
    // the same index.
    auto* panel = card.screen->AddComponent<game::SelectOptionPanel>();
    decal->selectDecalPanel = panel;
    engine::Ref<game::SelectOptionPanel> p(panel);
    engine::RectTransform* thumb = At("Thumb", *card.sheet, {0.5f, 0.5f}, {0, 168}, {132, 132});
    // The checker shows through where the decal is transparent. The picture is 8 smaller than it,
    // leaving a rim of 4.
    Fill(thumb, Color::White(), CheckerSprite());
    // A first picture to show until DecalSwatch's update picks the one that is selected.
    auto* picture = Fill(At("Decal", thumb->transform(), {0.5f, 0.5f}, {0, 0}, {124, 124}),
                         Color::White(), ToSprite(game::DecalCatalog::Texture(1)));
    picture->raycastTarget = false;
    MakeButton("Prev", *card.sheet, {0.5f, 0.5f}, {-140, 168}, {64, 64}, CustomizeStyle(kInset),
               "‹", 40, [p] {
                   if (p) p->Prev();
               });
    MakeButton("Next", *card.sheet, {0.5f, 0.5f}, {140, 168}, {64, 64}, CustomizeStyle(kInset), "›",
               40, [p] {
                   if (p) p->Next();
               });
    auto* swatch = card.screen->AddComponent<DecalSwatch>();
    swatch->screen = decal;
    swatch->panel = panel;
    swatch->image = picture;
    swatch->label = Caption(*card.sheet, "", 22, {0.5f, 0.5f}, {260, 30}, kText,
                            engine::Text::Alignment::MiddleCenter, true);
    swatch->label->GetComponent<engine::RectTransform>()->anchoredPosition = Vec2(0, 94);
    // The square is smaller than on the paint screen to fit below the preview: its frame spans 67
    // to -135, between the label's bottom at 79 and the bar's top at -143.
    decal->colorPicker = BuildPicker(*card.screen, card.sheet, {0, -34}, 190, {0, -160}, 300);
    // Set this late because the picker has only just been made. Sharing the controller's picker
    // gives the preview the same colour the controller works with.
    swatch->picker = decal->colorPicker;
    engine::Ref<game::CustomizeDecalUIController> self(decal);
    decal->costText = BuyButton(*card.sheet, "APPLY", [self] {
        if (self) self->Paint();
    });
    return decal;
}

}  // namespace

CustomizeScreens BuildCustomizeScreens(engine::Transform& canvas) {
    CustomizeScreens out;
    // Screens are wired before their creation hooks run.
    engine::World& world = engine::Engine::Current().world();
    // Must be matched by the EndBatch below, so don't return early in between.
    world.BeginBatch();
    engine::GameObject* holder = &Stretch("CustomizeScreens", canvas)->gameObject();
    // One invisible full-size image serves as the blocker for all four screens; Attach hands it to
    // each.
    engine::RectTransform* blockerRt = Stretch("CustomizeBlocker", canvas);
    auto* shield = blockerRt->gameObject().AddComponent<engine::Image>();
    shield->color = Color::Clear();
    engine::GameObject* blocker = &blockerRt->gameObject();

    // Created before the hub because BuildHub fills its entry list. Its flow is set further down,
    // and its Update returns at once while there is none.
    auto* keys = holder->AddComponent<CustomizeKeys>();
    out.hub = BuildHub(holder->transform(), blocker, *keys);
    out.paint = BuildPaint(holder->transform(), blocker);
    out.decal = BuildDecal(holder->transform(), blocker);
    out.rim = BuildRimScreen(holder->transform(), blocker);
    out.flow = holder->AddComponent<game::CustomizeFlow>();
    // The flow and the key handler both find the screens through these four references, so a new
    // screen has to be added here as well.
    out.flow->hub = out.hub;
    out.flow->colorScreen = out.paint;
    out.flow->decalScreen = out.decal;
    out.flow->rimScreen = out.rim;
    keys->flow = out.flow;
    // The casts to the common base let four different controller types share one list. The order
    // here is also the order of `cards` and `balances`.
    for (game::CustomizeScreen* s : {static_cast<game::CustomizeScreen*>(out.hub),
                                     static_cast<game::CustomizeScreen*>(out.paint),
                                     static_cast<game::CustomizeScreen*>(out.decal),
                                     static_cast<game::CustomizeScreen*>(out.rim)}) {
        // Finds the children by name, so these strings must match the names the card's parts are
        // given. A part that isn't found is skipped, and the first letter decides which list it
        // joins.
        for (const char* part : {"Card", "Balances"})
            if (engine::Transform* t = s->transform().Find(part))
                (part[0] == 'C' ? out.cards : out.balances)
                    .push_back(t->gameObject().GetComponent<engine::RectTransform>());
        // Done within the batch, after the parts have been collected, so the screens are already
        // inactive when it ends.
        s->gameObject().SetActive(false);
    }
    blocker->SetActive(false);
    world.EndBatch();
    // The result holds plain pointers to objects that live in the world, so it must not be used
    // once they are destroyed.
    return out;
}

// Adds to the framing's list without clearing it, so a second call would enter the same panels
// twice.
void FrameBesideCards(menu::ShowcaseFraming& framing, const CustomizeScreens& screens) {
    using Side = menu::ShowcaseFraming::Side;
    // The first side is for a wide window and the second for a tall one, matching where CardLayout
    // puts the card.
    for (engine::RectTransform* card : screens.cards)
        framing.panels.push_back({card, Side::Right, Side::Bottom});
    // The balance strips stay at the top in both shapes.
    for (engine::RectTransform* strip : screens.balances)
        framing.panels.push_back({strip, Side::Top, Side::Top});
}

}  // namespace scenes
