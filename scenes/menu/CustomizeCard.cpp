/*
 * Builds the common frame of the customisation screens and fits it to the canvas. MakeCard creates
 * the full-size root, the balance strip, the card's frame and the sheet inside it, and prepares
 * the animations; Attach then hands those to a CustomizeScreen and adds the back button.
 * CardLayout keeps running afterwards, placing the frame and the strip from the parent's current
 * size, so a turned screen is handled without a rebuild.
 */
#include "scenes/menu/CustomizeCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/customize/CustomizeScreen.h"
#include "game/ui/UIAnimationAnchoredPos.h"
#include "game/ui/UIAnimationCanvasGroup.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "scenes/menu/BalanceStrip.h"

namespace scenes::customize {

using namespace game::kit;

using engine::Vec2;

namespace {
// The balance strip: its size and the corner it keeps to, from the top-left of the screen.
const Vec2 kBalanceSize{420, 64};
const Vec2 kBalanceCorner{40, -28};
constexpr float kBalanceGrowth = 2;
}  // namespace

// Nothing is placed until the parent has a real size. A square area counts as landscape. These
// values are written each late update, so a position set on the card's frame elsewhere does not
// last.
void CardLayout::LateUpdate() {
    auto* rt = GetComponent<engine::RectTransform>();
    engine::Transform* parent = transform().parent();
    auto* area = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !area) return;
    const Vec2 size = area->rect().size();
    if (size.x <= 0 || size.y <= 0) return;
    portrait = size.x < size.y;
    float scale = 1;
    if (portrait) {
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->pivot = {0.5f, 0};
        // An upright canvas is far wider than the card's design (a phone's canvas keeps the
        // landscape width): the card grows, as a whole, to the width or to its share of the
        // height, whichever comes first, and its plate spans the width.
        const Vec2 room(size.x - 2 * margin, size.y * portraitShare - margin);
        // For example, a room of 2000 by 1200 and a design of 500 by 600 allow factors of 4 and 2,
        // so the scale is 2. The width then becomes 2000 / 2 = 1000, which fills the room once
        // scaled. The scale never drops below 1; a small canvas cuts the size instead.
        scale = std::max(1.0f, std::min(room.x / portraitSize.x, room.y / portraitSize.y));
        if (scale > 1)
            rt->sizeDelta = Vec2(room.x / scale, portraitSize.y);
        else
            rt->sizeDelta = Vec2(std::min(portraitSize.x, room.x),
                                 std::min(portraitSize.y, size.y * portraitShare));
        rt->anchoredPosition = Vec2(0, margin);
    } else {
        rt->SetAnchors({1, 0.5f}, {1, 0.5f});
        rt->pivot = {1, 0.5f};
        rt->sizeDelta = Vec2(landscapeSize.x, std::min(landscapeSize.y, size.y - 2 * margin));
        rt->anchoredPosition = Vec2(-margin, 0);
    }
    if (transform().localScale().x != scale)
        transform().SetLocalScale(engine::Vec3(scale, scale, 1));
    // The balance strip in the top-left corner grows with the card, though less.
    if (balances) {
        const float grow = std::min(scale, kBalanceGrowth);
        // The position is the strip's centre, so it moves out by half the grown size to hold the
        // top-left corner still: at a growth of 2 the centre is (460, -92) and the corner remains
        // (40, -28). kBalanceSize has to match the size set in BuildBalanceStrip.
        balances->anchoredPosition =
            kBalanceCorner + Vec2(kBalanceSize.x, -kBalanceSize.y) * 0.5f * grow;
        if (balances->transform().localScale().x != grow)
            balances->transform().SetLocalScale(engine::Vec3(grow, grow, 1));
    }
}

ButtonStyle CustomizeStyle(const engine::Color& face) {
    ButtonStyle style = ButtonStyle::Flat(face).Ink(kText);
    style.pressScale = 0.9f;
    style.wrap = false;
    style.labelInset = 0;
    style.shadowAlpha = 0.5f;
    return style;
}

Card MakeCard(engine::Transform& canvas, const std::string& name, const std::string& title) {
    Card card;
    engine::RectTransform* root = Stretch(name, canvas);
    card.screen = &root->gameObject();
    card.group = card.screen->AddComponent<engine::CanvasGroup>();

    // Every purchase here is paid in cash: the balance is in sight while the player chooses.
    engine::RectTransform* strip =
        menu::BuildBalanceStrip(root->transform(), {0, 1},
                                kBalanceCorner + Vec2(kBalanceSize.x, -kBalanceSize.y) * 0.5f)
            .GetComponent<engine::RectTransform>();
    // A starting size and place; CardLayout replaces both once the canvas has a size.
    engine::RectTransform* frame = At("Card", root->transform(), {1, 0.5f}, {0, 0}, {460, 660});
    frame->gameObject().AddComponent<CardLayout>()->balances = strip;
    // The sheet is a separate child so that the entrance can slide it while CardLayout goes on
    // writing the frame's position.
    engine::RectTransform* sheet = Stretch("Sheet", frame->transform());
    Panel(sheet, kSheet);
    card.sheet = &sheet->transform();
    // A gold rule under the title.
    Panel(At("Rule", *card.sheet, {0.5f, 1}, {44, -80}, {120, 4}), kGold);
    Caption(*card.sheet, title, 28, {0.5f, 1}, {300, 56}, kGold,
            engine::Text::Alignment::MiddleCenter, true);
    // The title is found as the sheet's last child, so this has to come straight after Caption;
    // anything added between them would be moved instead.
    card.sheet->GetChild(card.sheet->childCount() - 1)
        ->gameObject()
        .GetComponent<engine::RectTransform>()
        ->anchoredPosition = Vec2(44, -44);

    auto* rise = sheet->gameObject().AddComponent<game::UIAnimationAnchoredPos>();
    rise->rectTransform = sheet;
    rise->offset = {0, -70};
    rise->duration = 0.35f;
    auto* fadeIn = card.screen->AddComponent<game::UIAnimationCanvasGroup>();
    fadeIn->canvasGroup = card.group;
    fadeIn->startValue = 0;
    fadeIn->endValue = 1;
    fadeIn->duration = 0.25f;
    card.showAnimations = {rise, fadeIn};

    // Drives the same CanvasGroup as `fadeIn`, in the other direction, and is kept out of
    // showAnimations so that it does not start with them.
    card.fadeOut = card.screen->AddComponent<game::UIAnimationCanvasGroup>();
    card.fadeOut->canvasGroup = card.group;
    card.fadeOut->startValue = 1;
    card.fadeOut->endValue = 0;
    card.fadeOut->duration = 0.22f;
    return card;
}

// Call once per screen: the show animations are appended, so a second call would list them twice.
void Attach(game::CustomizeScreen& screen, Card& card, engine::GameObject* blocker) {
    for (auto& a : card.showAnimations) screen.showAnimations.push_back(a);
    screen.fadeOutAnimation = card.fadeOut;
    screen.blocker = blocker;
    // These match the animations of MakeCard, 0.35 for the slide, the longer of the two entrances,
    // and 0.22 for the fade out; change them together.
    screen.showBlockDuration = 0.35f;
    screen.hideBlockDuration = 0.22f;
    // The button keeps a Ref and tests it on each click, so a click does nothing once the Ref is
    // empty.
    engine::Ref<game::CustomizeScreen> self(&screen);
    engine::GameObject* back = &MakeButton("Back", *card.sheet, {0, 1}, {0, 0}, {96, 52},
                                           CustomizeStyle(kInset), "‹ BACK", 22,
                                           [self] {
                                               if (self) self->Hide();
                                           })
                                    ->gameObject();
    back->GetComponent<engine::RectTransform>()->anchoredPosition = Vec2(70, -44);
}

}  // namespace scenes::customize
