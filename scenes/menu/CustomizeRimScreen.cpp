/*
 * Builds the wheels screen in code and connects its controls to the rim controller. BuildRimScreen
 * makes the card, adds and attaches the controller, then has one helper each build the rim
 * selector, the tyre selector and the ride height slider. The selector panels are components on
 * the screen's object, while what they show sits on the card's sheet. Arrow clicks go to a panel,
 * WheelNames reads the panel's index every frame to write the name below it, and the APPLY button
 * calls the controller.
 */
#include "scenes/menu/CustomizeRimScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/customize/CustomizeRimUIController.h"
#include "game/customize/TireOptionPanel.h"
#include "game/customize/WheelCatalog.h"
#include "game/customize/WheelSelectOptionPanel.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/SimpleSliderPointer.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/menu/CustomizeCard.h"

namespace scenes::customize {

using namespace game::kit;

using engine::Color;
using engine::Vec2;

namespace {

// Names the chosen rim and tyre under their selectors.
class WheelNames : public engine::Component {
  public:
    // Filled in by BuildRimScreen once the component exists. A missing panel or text skips that
    // one name; a missing screen skips both.
    engine::Ref<game::CustomizeRimUIController> screen;
    engine::Ref<game::SelectOptionPanel> rims, tires;
    engine::Ref<engine::Text> rimName, tireName;
    // Reads the indices each frame rather than waiting for a click, so the names also follow
    // changes made from the keyboard.
    void LateUpdate() override {
        if (!screen) return;
        // The offset counts the selector entries that come before the catalogue. With an offset of
        // 1, index 0 gives -1, the car's own rim, and index 1 gives catalogue entry 0.
        if (rims && rimName)
            rimName->text = Name(game::WheelCatalog::Rims(), rims->index - screen->rimOffset());
        if (tires && tireName)
            tireName->text = Name(game::WheelCatalog::Tires(), tires->index - screen->tireOffset());
    }

  private:
    // A template so that one function serves both catalogues; the entries need only have a `name`.
    template <class T>
    static std::string Name(const std::vector<T>& list, int i) {
        if (i < 0) return "Original";  // the car's own
        // An index past the end gives an empty name instead of reading outside the list.
        return i < static_cast<int>(list.size()) ? list[i].name : std::string();
    }
};

// Makes a button without a label and draws the arrow as a child image. The caller gets the
// button's Image, which is what the panels store for their arrows.
engine::Image* ArrowButton(engine::Transform* parent, bool up, Vec2 at, float size,
                           std::function<void()> onClick) {
    engine::GameObject* b =
        &MakeButton(up ? "Prev" : "Next", *parent, {0.5f, 0.5f}, {0, 0}, Vec2(size),
                    CustomizeStyle(kInset), "", 0, std::move(onClick))
             ->gameObject();
    b->GetComponent<engine::RectTransform>()->anchoredPosition = at;
    auto* glyph = Fill(At("Arrow", b->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size * 0.6f)),
                       Color::White(), ArrowSprite(up));
    // The glyph covers the middle of the button and must let the pointer through to it.
    glyph->raycastTarget = false;
    return b->GetComponent<engine::Image>();
}

game::WheelSelectOptionPanel* BuildRimSelector(engine::GameObject& host, engine::Transform* sheet) {
    engine::RectTransform* column = At("RimSelector", *sheet, {0.5f, 0.5f}, {-100, 66}, {160, 420});
    // Scales the column with its children: the height of 420 becomes 315 on the sheet, and the
    // arrows at 176 end up 132 from the centre.
    column->transform().SetLocalScale(engine::Vec3(0.75f, 0.75f, 1));
    auto* panel = host.AddComponent<game::WheelSelectOptionPanel>();
    engine::RectTransform* dots = At("Dots", column->transform(), {0.5f, 0.5f}, {0, 0}, {20, 20});
    // A single dot is built and handed over as the panel's sample, unlike the tyre selector, which
    // gets one slot per tyre.
    auto* sample = Fill(At("Dot", dots->transform(), {0.5f, 0.5f}, {0, 0}, {22, 22}),
                        Color::White(), engine::ProceduralSprites::Circle());
    sample->raycastTarget = false;
    panel->dotSample = sample;
    engine::RectTransform* icon =
        At("WheelIcon", column->transform(), {0.5f, 0.5f}, {0, 0}, {132, 132});
    Fill(icon, kGold, WheelIconSprite())->raycastTarget = false;
    panel->wheelRectTransform = icon;
    // The click handlers hold a Ref and test it, so a click after the panel is gone does nothing.
    engine::Ref<game::WheelSelectOptionPanel> p(panel);
    panel->imageButtonPrev = ArrowButton(&column->transform(), true, {0, 176}, 72, [p] {
        if (p) p->Prev();
    });
    panel->imageButtonNext = ArrowButton(&column->transform(), false, {0, -176}, 72, [p] {
        if (p) p->Next();
    });
    // The two looks of an arrow: a filled plate when it can be used and a bare frame when it
    // can't.
    panel->imageButtonSpriteEnabled = engine::ProceduralSprites::RoundedRect();
    panel->imageButtonSpriteDisabled = engine::ProceduralSprites::RoundedFrame();
    return panel;
}

game::TireOptionPanel* BuildTireSelector(engine::GameObject& host, engine::Transform* sheet) {
    engine::RectTransform* column = At("TireSelector", *sheet, {0.5f, 0.5f}, {110, 66}, {120, 580});
    // At 0.56 the column's height of 580 becomes about 325 on the sheet, near the rim column's
    // 315.
    column->transform().SetLocalScale(engine::Vec3(0.56f, 0.56f, 1));
    auto* panel = host.AddComponent<game::TireOptionPanel>();
    panel->enabledColor = kInset;
    panel->disabledColor = Color::Bytes(34, 42, 66, 90);
    panel->imageBar =
        Panel(At("Bar", column->transform(), {0.5f, 0.5f}, {0, 0}, {64, 300}), kInset);
    panel->imageBar->raycastTarget = false;
    // One slot more than the catalogue, for a car's own tyres at the top.
    const int count = static_cast<int>(game::WheelCatalog::Tires().size()) + 1;
    for (int i = 0; i < count; ++i) {
        // Slot i stands for catalogue tyre i - 1; slot 0 has no catalogue entry and is white.
        const engine::Color stripe =
            i > 0 ? game::WheelCatalog::Tires()[i - 1].stripe : Color::White();
        // A fully transparent stripe would leave the slot invisible, so it falls back to the muted
        // colour.
        auto* slot = Fill(At("Slot", column->transform(), {0.5f, 0.5f}, {0, 0}, {30, 30}),
                          stripe.a > 0 ? stripe : kMuted, engine::ProceduralSprites::Circle());
        slot->raycastTarget = false;
        // The order of this list ties a slot to its tyre, so slots must be added from the top
        // entry down the catalogue.
        panel->dotImages.emplace_back(slot);
    }
    engine::RectTransform* marker =
        At("Marker", column->transform(), {0.5f, 0.5f}, {0, 0}, {62, 62});
    Fill(marker, kGold, WheelIconSprite())->raycastTarget = false;
    panel->wheelRectTransform = marker;
    // The column is drawn smaller than the rim's, so its arrows are made larger to be as easy
    // to hit, reaching no further out.
    engine::Ref<game::TireOptionPanel> p(panel);
    // 88 at a scale of 0.56 is about 49 on the sheet, against 54 for the rim arrows. The outer
    // edge, 244 + 44 = 288, stays within the column's half height of 290.
    panel->imageButtonPrev = ArrowButton(&column->transform(), true, {0, 244}, 88, [p] {
        if (p) p->Prev();
    });
    panel->imageButtonNext = ArrowButton(&column->transform(), false, {0, -244}, 88, [p] {
        if (p) p->Next();
    });
    return panel;
}

game::SimpleSlider* BuildRideHeight(engine::Transform* sheet) {
    Caption(*sheet, "RIDE HEIGHT", 20, {0.5f, 0.5f}, {300, 30}, kText,
            engine::Text::Alignment::MiddleCenter, true)
        ->GetComponent<engine::RectTransform>()
        ->anchoredPosition = Vec2(0, -156);
    engine::RectTransform* track = At("Track", *sheet, {0.5f, 0.5f}, {0, -190}, {300, 14});
    Panel(track, kInset);
    Caption(*sheet, "LOW", 14, {0.5f, 0.5f}, {60, 20}, kMuted)
        ->GetComponent<engine::RectTransform>()
        ->anchoredPosition = Vec2(-190, -190);
    Caption(*sheet, "HIGH", 14, {0.5f, 0.5f}, {60, 20}, kMuted)
        ->GetComponent<engine::RectTransform>()
        ->anchoredPosition = Vec2(190, -190);
    // A child of the track, so its position is relative to the track's.
    engine::RectTransform* knob = At("Knob", track->transform(), {0.5f, 0.5f}, {0, 0}, {40, 40});
    Fill(knob, kGold, engine::ProceduralSprites::Circle());
    knob->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0, 0.5f);
    // The knob carries the pointer component, so its image is not taken out of raycasts as the
    // decorative ones are.
    auto* pointer = knob->gameObject().AddComponent<game::SimpleSliderPointer>();
    auto* slider = track->gameObject().AddComponent<game::SimpleSlider>();
    // The slider needs the track, the knob and the knob's pointer component; set all three when
    // changing this setup.
    slider->sliderRectTransform = track;
    slider->pointerRectTransform = knob;
    slider->pointer = pointer;
    return slider;
}

}  // namespace

game::CustomizeRimUIController* BuildRimScreen(engine::Transform& canvas,
                                               engine::GameObject* blocker) {
    Card card = MakeCard(canvas, "CustomizeRim", "WHEELS");
    auto* rim = card.screen->AddComponent<game::CustomizeRimUIController>();
    // Attach takes the controller as a CustomizeScreen, so the component has to be added first.
    Attach(*rim, card, blocker);
    rim->selectWheelPanel = BuildRimSelector(*card.screen, card.sheet);
    rim->selectTirePanel = BuildTireSelector(*card.screen, card.sheet);
    rim->distanceSlider = BuildRideHeight(card.sheet);
    auto* names = card.screen->AddComponent<WheelNames>();
    names->screen = rim;
    names->rims = rim->selectWheelPanel;
    names->tires = rim->selectTirePanel;
    // Both name captions start empty and are written by WheelNames. Their x positions, -100 and
    // 110, repeat those of the two columns and must move with them.
    names->rimName = Caption(*card.sheet, "", 20, {0.5f, 0.5f}, {180, 28}, kText,
                             engine::Text::Alignment::MiddleCenter, true);
    names->rimName->GetComponent<engine::RectTransform>()->anchoredPosition = Vec2(-100, -114);
    names->tireName = Caption(*card.sheet, "", 20, {0.5f, 0.5f}, {180, 28}, kText,
                              engine::Text::Alignment::MiddleCenter, true);
    names->tireName->GetComponent<engine::RectTransform>()->anchoredPosition = Vec2(110, -114);
    Caption(*card.sheet, "RIM", 16, {0.5f, 0.5f}, {100, 22}, kMuted)
        ->GetComponent<engine::RectTransform>()
        ->anchoredPosition = Vec2(-100, 240);
    Caption(*card.sheet, "TYRE", 16, {0.5f, 0.5f}, {100, 22}, kMuted)
        ->GetComponent<engine::RectTransform>()
        ->anchoredPosition = Vec2(110, 240);
    engine::Ref<game::CustomizeRimUIController> self(rim);
    // The text that BuyButton returns is kept for the controller as its cost text. The click runs
    // the same Apply() that CustomizeKeys calls on confirm.
    rim->costText = BuyButton(*card.sheet, "APPLY", [self] {
        if (self) self->Apply();
    });
    return rim;
}

}  // namespace scenes::customize
