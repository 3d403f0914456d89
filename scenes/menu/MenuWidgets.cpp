/*
 * Builds the menu's interface pieces in layers. UiObject makes a child with a RectTransform, Box
 * and At place it, and Fill, Plate and Write add one graphic to it. Buttons, coins, veils and
 * popup blockers are put together from these. The functions hand back raw pointers to objects that
 * live in the scene under the given parent, and callers go on to adjust them.
 */
#include "scenes/menu/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/OneShotUIAudioHandler.h"
#include "game/ui/UIAnimationAnchoredPos.h"
#include "game/ui/UIAnimationCanvasGroup.h"

namespace scenes::menu {

using namespace engine;

GameObject* UiObject(const std::string& name, Transform& parent) {
    GameObject* o = GameObject::Create(name, &parent);
    o->AddComponent<RectTransform>();
    return o;
}

RectTransform* Box(const std::string& name, Transform& parent, Vec2 min, Vec2 max, float pad) {
    auto* r = UiObject(name, parent)->GetComponent<RectTransform>();
    r->SetAnchors(min, max);
    // sizeDelta is measured against the anchor span, so pad 8 makes the box 16 units smaller on
    // each axis.
    r->sizeDelta = Vec2(-2 * pad);
    r->anchoredPosition = Vec2(0);
    return r;
}

RectTransform* At(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* r = UiObject(name, parent)->GetComponent<RectTransform>();
    r->AnchorAt(anchor);
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
}

Image* Fill(RectTransform* r, const Color& c, const std::shared_ptr<Sprite>& sprite) {
    auto* img = r->gameObject().AddComponent<Image>();
    img->color = c;
    img->sprite = sprite;
    // A sprite with a border is sliced, so its corners keep their shape when the rectangle
    // stretches.
    if (sprite && sprite->border != Vec4(0)) img->type = Image::Type::Sliced;
    return img;
}

Image* Plate(RectTransform* r, const Color& c) {
    return Fill(r, c, ProceduralSprites::RoundedRect());
}

Text* Write(RectTransform* r, const std::string& s, int size, const Color& c,
            Text::Alignment align) {
    auto* t = r->gameObject().AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    // Text lets taps through, so a label never takes them from the button plate beneath it.
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(const std::string& name, RectTransform* r, const Color& c,
                   const std::string& label, int fontSize, std::function<void()> onClick) {
    // The name passed in replaces the one the rectangle was created with.
    r->gameObject().name = name;
    Plate(r, c);
    auto* button = r->gameObject().AddComponent<Button>();
    auto* scale = r->gameObject().AddComponent<game::ButtonScaleAnimation>();
    scale->targetScale = {0.93f, 0.93f};
    scale->normalScale = {1, 1};
    // An empty onClick adds no listener, so such a button makes no click sound either.
    if (onClick)
        button->onClick.AddListener(*button, [call = std::move(onClick)] {
            // The sound handler is looked up at each tap, and a missing one only skips the sound.
            if (auto* sound = game::OneShotUIAudioHandler::current) sound->PlayButtonClick();
            call();
        });
    if (!label.empty()) {
        Text* t = Write(Box("Label", r->transform(), {0, 0}, {1, 1}, 8), label, fontSize);
        t->bold = true;
        t->gameObject().AddComponent<Shadow>()->effectColor = Color(0, 0, 0, 0.35f);
    }
    return button;
}

RectTransform* Coin(Transform& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size,
                    bool diamond) {
    RectTransform* r = At(name, parent, anchor, pos, Vec2(size));
    Fill(r, diamond ? palette::kCyan : palette::kGold, ProceduralSprites::Circle());
    // The glyph size is cut to a whole number: size 40 gives 24.8, so 24.
    Text* t =
        Write(Box("Glyph", r->transform(), {0, 0}, {1, 1}), diamond ? "◆" : "$", int(size * 0.62f),
              diamond ? Color::Bytes(12, 60, 90) : Color::Bytes(120, 70, 0));
    t->bold = true;
    return r;
}

RectTransform* Veil(Transform& parent, float alpha) {
    RectTransform* r = Box("Veil", parent, {0, 0}, {1, 1});
    r->sizeDelta = Vec2(400);  // past the edges, so a popup's slide never uncovers them
    Fill(r, Color(0.03f, 0.04f, 0.08f, alpha));
    return r;
}

CanvasGroup* Group(GameObject& o) {
    // Reuses a group already on the object, so alpha and input settings stay in one place.
    auto* g = o.GetComponent<CanvasGroup>();
    return g ? g : o.AddComponent<CanvasGroup>();
}

// Wires the animations but starts none of them. The fade in and fade out are separate components
// on root that drive the same group, while the slide sits on the panel itself.
PopupMotion MakePopupMotion(GameObject& root, CanvasGroup* group, RectTransform* panel,
                            Vec2 offset, Transform& area) {
    PopupMotion m;
    auto* fadeIn = root.AddComponent<game::UIAnimationCanvasGroup>();
    fadeIn->canvasGroup = group;
    fadeIn->duration = 0.25f;
    fadeIn->disableTouch = false;
    auto* drop = panel->gameObject().AddComponent<game::UIAnimationAnchoredPos>();
    drop->rectTransform = panel;
    drop->offset = offset;
    drop->duration = 0.35f;
    m.show = {fadeIn, drop};
    m.fadeOut = root.AddComponent<game::UIAnimationCanvasGroup>();
    m.fadeOut->canvasGroup = group;
    m.fadeOut->startValue = 1;
    m.fadeOut->endValue = 0;
    m.fadeOut->duration = 0.25f;
    RectTransform* blocker = Box("Blocker", area, {0, 0}, {1, 1});
    // Fully transparent, yet still an Image, so it can catch taps once a screen activates it.
    Fill(blocker, Color(0, 0, 0, 0));
    blocker->gameObject().SetActive(false);
    m.blocker = &blocker->gameObject();
    return m;
}

}  // namespace scenes::menu
