/*
 * Wires up the animations a popup needs without playing them: a fade and a slide to open, a second
 * fade to close, and a hidden tap blocker. The components live on the popup's own objects, and the
 * returned struct only points at them for the screen to use.
 */
#include "scenes/menu/PopupMotion.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimationAnchoredPos.h"
#include "game/ui/UIAnimationCanvasGroup.h"
#include "game/ui/kit/Kit.h"

namespace scenes::menu {

using namespace engine;
using game::kit::Box;
using game::kit::Fill;

PopupMotion MakePopupMotion(GameObject& root, CanvasGroup* group, RectTransform* panel, Vec2 offset,
                            Transform& area) {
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
    // A second component of the same type on `root`, so a lookup by type could not tell the two
    // fades apart; use the returned pointers.
    m.fadeOut = root.AddComponent<game::UIAnimationCanvasGroup>();
    m.fadeOut->canvasGroup = group;
    m.fadeOut->startValue = 1;
    m.fadeOut->endValue = 0;
    m.fadeOut->duration = 0.25f;
    RectTransform* blocker = Box("Blocker", area, {0, 0}, {1, 1});
    Fill(blocker, Color(0, 0, 0, 0))->raycastTarget = true;  // takes the taps while it is up
    blocker->gameObject().SetActive(false);
    m.blocker = &blocker->gameObject();
    return m;
}

}  // namespace scenes::menu
