/*
 * Builds a card that opens and closes in a loop, driven by a coroutine on the holder object around
 * it. BuildScreenDemo wires the parts: the opening slide and fade sit on the card, the closing
 * fade and the loop on the holder. The loop calls Show, waits, calls Hide and waits again; Hide
 * starts the closing fade, whose completion callback deactivates the card. Both fades drive one
 * CanvasGroup, so Show stops the closing one before it resets the alpha.
 */
#include "scenes/gallery/ScreenDemo.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAnimationAnchoredPos.h"
#include "game/ui/UIAnimationCanvasGroup.h"
#include "game/ui/UIInputBlocker.h"
#include "game/ui/kit/Kit.h"

namespace scenes {

using engine::GameObject;
using engine::RectTransform;

void GalleryScreen::Awake() {
    game::InitializeAll(animations);
}

void GalleryScreen::Show() {
    if (fadeOut) fadeOut->StopTween();  // a close still under way gives way to the opening
    SetActive(true);
    if (group) group->alpha = 1;
    RunOnShow();
    Block(showBlockDuration);
    game::PlayAll(animations);
}

void GalleryScreen::Hide() {
    RunOnHide();
    Block(hideBlockDuration);
    // With nothing to fade, the screen closes at once instead of waiting for a callback.
    if (!fadeOut || !group) {
        SetActive(false);
        return;
    }
    group->interactable = true;
    engine::Ref<GalleryScreen> self(this);
    // The callback runs after Hide has returned, when the screen may be gone, so it captures a Ref
    // it can test rather than a raw this.
    fadeOut->PlayTween().OnComplete([self] {
        if (!self) return;
        self->SetActive(false);
        if (self->group) self->group->interactable = true;
    });
}

void GalleryScreenCycle::Start() {
    StartCoroutine(Cycle());
}

engine::Routine GalleryScreenCycle::Cycle() {
    while (screen) {
        screen->Show();
        co_await engine::WaitForSeconds(shownSeconds);
        // The screen may go away during the wait, so it is tested again before use; the while
        // condition does the same after the second wait.
        if (!screen) break;
        screen->Hide();
        // Hide returns while its fade is still running, so the fade's length is added to the
        // pause: with the defaults, 0.35 + 1.2 = 1.55 seconds from Hide to the next Show.
        co_await engine::WaitForSeconds(screen->hideSeconds + hiddenSeconds);
    }
}

using namespace game::kit;

namespace {

// Bold text between two anchor points of the parent.
engine::Text* Caption(engine::Transform& parent, const std::string& text, int size,
                      engine::Vec2 min, engine::Vec2 max, const engine::Color& color) {
    engine::Text* t = Prose(Box("Caption", parent, min, max), text, size, color);
    t->bold = true;
    return t;
}

}  // namespace

void BuildScreenDemo(engine::Transform& canvas, engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
    GameObject* holder = &Box("ScreenDemo", canvas, anchorMin, anchorMax)->gameObject();
    // The loop sits on the holder because a coroutine on the card would stop when Hide deactivates
    // it, and the card would not open again.
    auto* cycle = holder->AddComponent<GalleryScreenCycle>();

    RectTransform* cardRect = Stretch("Screen", holder->transform());
    GameObject* card = &cardRect->gameObject();
    auto* group = card->AddComponent<engine::CanvasGroup>();
    Panel(cardRect, engine::Color::Bytes(24, 30, 48, 235));
    Caption(card->transform(), "LEVEL COMPLETE · 过关", 26, {0.05f, 0.5f}, {0.95f, 0.95f},
            engine::Color::Bytes(255, 213, 79));
    Caption(card->transform(), "Screens slide and fade in · 界面动画", 17, {0.05f, 0.08f},
            {0.95f, 0.5f}, engine::Color::Bytes(220, 228, 240));

    auto* slide = card->AddComponent<game::UIAnimationAnchoredPos>();
    slide->rectTransform = card->GetComponent<RectTransform>();
    slide->offset = {0, 60};
    slide->duration = 0.5f;
    auto* fade = card->AddComponent<game::UIAnimationCanvasGroup>();
    fade->canvasGroup = group;
    fade->duration = 0.4f;
    // The closing fade lives on the holder: the card's own components stop with the card.
    auto* fadeOut = holder->AddComponent<game::UIAnimationCanvasGroup>();
    fadeOut->canvasGroup = group;
    fadeOut->startValue = 1;
    fadeOut->endValue = 0;
    fadeOut->duration = 0.35f;

    // A real blocker over the screen's area: taps on it do nothing while it animates.
    GameObject* blocker = Blocker(holder->transform());

    auto* screen = card->AddComponent<GalleryScreen>();
    // The closing fade stays out of this list, or PlayAll in Show would run it against the opening
    // one.
    screen->animations = {slide, fade};
    screen->fadeOut = fadeOut;
    screen->group = group;
    screen->blocker = blocker;
    // Matches the longer of the two opening animations, the 0.5 second slide.
    screen->showBlockDuration = 0.5f;
    // The block and the loop's wait both take the fade's own duration, so changing that one number
    // keeps all three in step.
    screen->hideBlockDuration = fadeOut->duration;
    screen->hideSeconds = fadeOut->duration;
    cycle->screen = screen;
}

}  // namespace scenes
