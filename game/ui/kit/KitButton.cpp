/*
 * Assembles a button from a ButtonStyle and tracks which buttons can take focus. The overload of
 * MakeButton that takes a parent only places a rectangle and passes it to the other, which does
 * the building. Every button made there gets a FocusLook, which enters a shared list while enabled
 * and leaves it when disabled, so Live gives focus navigation its candidates.
 */
#include "game/ui/kit/KitButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/OneShotUIAudioHandler.h"
#include "game/ui/kit/Kit.h"

namespace game::kit {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

ButtonStyle ButtonStyle::Raised(const Color& face) {
    ButtonStyle s;
    s.face = face;
    s.lip = 8;
    s.shine = true;
    s.pressScale = 0.92f;
    return s;
}

ButtonStyle ButtonStyle::Flat(const Color& face) {
    ButtonStyle s;
    s.face = face;
    s.wrap = true;
    s.labelInset = 8;
    s.shadowAlpha = 0.35f;
    s.shadowOffset = {1, -1};
    return s;
}

void AddClickSound(engine::Button& button) {
    button.onClick.AddListener(button, [] {
        // The handler is looked up at each press, not when the listener is added, so a press while
        // there is none is simply silent.
        if (auto* sound = game::OneShotUIAudioHandler::current) sound->PlayButtonClick();
    });
}

engine::Button* MakeButton(const std::string& name, RectTransform* r, const ButtonStyle& style,
                           const std::string& label, int fontSize, std::function<void()> onClick) {
    engine::GameObject& o = r->gameObject();
    o.name = name;
    const engine::SpritePtr& rounded = engine::ProceduralSprites::RoundedRect();
    const engine::SpritePtr& faceSprite = style.faceSprite ? style.faceSprite : rounded;
    engine::Image* face = nullptr;
    // A plain button carries its face on its own object. With a lip or shine the face becomes a
    // child, since siblings draw in order and the lip must come before the face to lie underneath
    // it.
    if (style.lip > 0 || style.shine) {
        // The button's own graphic only takes the taps; under the face a darker lip gives the
        // button its weight.
        Fill(r, Color::Clear())->raycastTarget = true;
        if (style.lip > 0) {
            RectTransform* lip = Stretch("Lip", r->transform());
            lip->anchoredPosition = {0, -style.lip};
            const Color& c = style.face;
            Fill(lip, Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1), rounded);
        }
        face = Fill(Stretch("Face", r->transform()), style.face, faceSprite);
        if (style.shine)
            Fill(Box("Shine", r->transform(), {0.03f, 0.5f}, {0.97f, 0.93f}), Color(1, 1, 1, 0.12f),
                 rounded);
    } else {
        face = Fill(r, style.face, faceSprite);
        face->raycastTarget = true;
    }
    auto* button = o.AddComponent<engine::Button>();
    // The button's target is the visible face in both cases, not the clear graphic that catches
    // the taps.
    button->targetGraphic = face;
    auto* press = o.AddComponent<game::ButtonScaleAnimation>();
    press->targetScale = Vec2(style.pressScale);
    // Added before onClick so the sound is asked for first, even when the callback goes on to
    // close the screen.
    if (style.clickSound) AddClickSound(*button);
    if (onClick) button->onClick.AddListener(*button, std::move(onClick));
    if (style.shortcut != Shortcut::None) {
        auto* keys = o.AddComponent<game::KeyShortcut>();
        if (style.shortcut == Shortcut::Back) keys->UseForBack();
    }

    // The style is set after the component is added, so OnEnable must not rely on it; SetFocused
    // reads it when it makes the ring.
    o.AddComponent<FocusLook>()->style = style.focus;
    if (!label.empty()) ButtonLabel(*button, style, label, fontSize);
    return button;
}

engine::Text* ButtonLabel(engine::Button& button, const ButtonStyle& style, const std::string& text,
                          int fontSize) {
    RectTransform* box = Box("Label", button.transform(), {0, 0}, {1, 1}, style.labelInset);
    engine::Text* t = Write(box, text, fontSize, style.text);
    if (style.wrap) t->horizontalOverflow = engine::Text::Overflow::Wrap;
    if (style.shadowAlpha > 0) {
        auto* shadow = t->gameObject().AddComponent<engine::Shadow>();
        shadow->effectColor = Color(0, 0, 0, style.shadowAlpha);
        shadow->effectDistance = style.shadowOffset;
    }
    return t;
}

engine::Button* MakeButton(const std::string& name, engine::Transform& parent, Vec2 anchor,
                           Vec2 position, Vec2 size, const ButtonStyle& style,
                           const std::string& label, int fontSize, std::function<void()> onClick) {
    return MakeButton(name, At(name, parent, anchor, position, size), style, label, fontSize,
                      std::move(onClick));
}

namespace {
std::vector<FocusLook*>& LiveLooks() {
    // Held inside the function so the list exists by the first call, whatever order the program's
    // static objects are built in.
    static std::vector<FocusLook*> live;
    return live;
}
}  // namespace

const std::vector<FocusLook*>& FocusLook::Live() {
    return LiveLooks();
}

void FocusLook::OnEnable() {
    LiveLooks().push_back(this);
}

void FocusLook::OnDisable() {
    std::erase(LiveLooks(), this);
    // Clears the flag and hides the ring, so a button disabled while focused does not come back
    // still looking focused.
    SetFocused(false);
}

void FocusLook::SetFocused(bool on) {
    focused_ = on;
    if (on && !ring) {
        // Made on first use and laid over the button's last child, so the children a screen
        // counts on keep their places.
        auto* r = GetComponent<RectTransform>();
        if (!r) return;
        RectTransform* frame = Stretch("Focus", r->transform());
        // Growing by twice the outset puts the frame that far out on each side: an outset of 10
        // adds 20 to both width and height.
        frame->sizeDelta = Vec2(2 * style.outset);
        Fill(frame, style.ring, engine::ProceduralSprites::RoundedFrame());
        ring = &frame->gameObject();
    }
    if (ring) ring->SetActive(on);
}

engine::Button* FocusLook::button() const {
    return GetComponent<engine::Button>();
}

}  // namespace game::kit
