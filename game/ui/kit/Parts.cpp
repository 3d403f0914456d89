/*
 * Composes small widgets from the kit's boxes, fills, text and buttons. Each function builds its
 * objects under the transform it is given and keeps nothing between calls; where the caller has
 * something left to update, such as the slider's bar or the price text, that part is returned.
 */
#include "game/ui/kit/Parts.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/SimpleSliderPointer.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"

namespace game::kit {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

SliderParts SliderTrack(engine::Transform& parent, Vec2 position, float width) {
    const Vec2 centre{0.5f, 0.5f};
    RectTransform* track = At("Track", parent, centre, position, {width, 40});
    Plate(track, kInk);
    // The pad of 9 leaves a bar 22 units high in the 40 unit track. It is not linked to the slider
    // here, so the caller has to set its fill.
    engine::Image* bar = Fill(Box("Bar", track->transform(), {0, 0}, {1, 1}, 9), kGreen);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    RectTransform* knob = At("Knob", track->transform(), centre, {0, 0}, {64, 64});
    engine::Image* face = Fill(knob, Color::White(), engine::ProceduralSprites::Circle());
    // Fill leaves this off, but the knob has to receive the pointer itself.
    face->raycastTarget = true;
    Fill(At("Dot", knob->transform(), centre, {0, 0}, {24, 24}), kGreen,
         engine::ProceduralSprites::Circle());
    auto* pointer = knob->gameObject().AddComponent<game::SimpleSliderPointer>();
    auto* slider = track->gameObject().AddComponent<game::SimpleSlider>();
    slider->sliderRectTransform = track;
    slider->pointerRectTransform = knob;
    slider->pointer = pointer;
    return {slider, bar};
}

void AdBadge(engine::Transform& button) {
    RectTransform* tag = At("AdBadge", button, {1, 1}, {-10, -6}, {72, 44});
    Plate(tag, kGold);
    // The wording is chosen once, when the badge is built. The longer word gets the smaller size
    // to suit the 72 unit tag.
    if (engine::AdMediation::InstalledHasAdNetwork())
        Write(Stretch("Text", tag->transform()), "AD", 26, kInk);
    else
        Write(Stretch("Text", tag->transform()), "BONUS", 17, kInk);
}

RectTransform* Coin(engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                    float size, bool diamond) {
    RectTransform* r = At(name, parent, anchor, pos, Vec2(size));
    Fill(r, diamond ? kCyan : kGold, engine::ProceduralSprites::Circle());
    // The glyph scales with the badge: a size of 100 gives text of size 62.
    Write(Stretch("Glyph", r->transform()), diamond ? "◆" : "$", int(size * 0.62f),
          diamond ? Color::Bytes(12, 60, 90) : Color::Bytes(120, 70, 0));
    return r;
}

engine::Text* BuyButton(engine::Transform& sheet, const std::string& label,
                        std::function<void()> onClick) {
    ButtonStyle style = ButtonStyle::Flat(kBuy);
    style.pressScale = 0.9f;
    // The label is left empty so MakeButton adds none of its own and the two captions can share
    // the face. Centred 62 up with a height of 78, the button ends 23 units above the sheet's
    // lower edge.
    engine::Button* b =
        MakeButton("Buy", sheet, {0.5f, 0}, {0, 62}, {320, 78}, style, "", 0, std::move(onClick));
    engine::Transform& face = b->transform();
    Caption(face, label, 30, {0.36f, 0.5f}, {180, 60}, Color::White(),
            engine::Text::Alignment::MiddleCenter, true);
    RectTransform* chip = At("Price", face, {0.78f, 0.5f}, {0, 0}, {120, 50});
    Plate(chip, Color(0, 0, 0, 0.25f));
    Fill(At("Cash", chip->transform(), {0.25f, 0.5f}, {0, 0}, {40, 26}), Color::White(),
         CashSprite());
    // The 100 stands only until the caller writes a price into the returned text.
    return Caption(chip->transform(), "100", 26, {0.65f, 0.5f}, {60, 40}, Color::White(),
                   engine::Text::Alignment::MiddleCenter, true);
}

}  // namespace game::kit
