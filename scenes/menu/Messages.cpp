// The hint text and the toast, drawn over every other screen.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/MenuToast.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/menu/MenuScreens.h"

namespace scenes::menu {

using namespace engine;
using namespace game::kit;

void BuildMessages(Transform& canvas, game::MainMenuManager& menu) {
    RectTransform* hint = At("TempText", canvas, {0.5f, 0.5f}, {0, 260}, {1400, 110});
    Text* text = Prose(hint, "", 72, Color(1, 1, 1, 0));
    text->bold = true;
    hint->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0);
    menu.tempText = &hint->gameObject();

    // Low on the screen, under the popups' buttons (the banner's area keeps it off the ad).
    RectTransform* toast = At("Toast", canvas, {0.5f, 0}, {0, 76}, {900, 80});
    Plate(toast, Color(0.1f, 0.1f, 0.12f, 0.92f))->raycastTarget = false;
    auto* t = toast->gameObject().AddComponent<game::MenuToast>();
    t->canvasGroup = Group(toast->gameObject());
    t->canvasGroup->alpha = 0;
    t->text = Prose(Box("Text", toast->transform(), {0, 0}, {1, 1}, 16), "", 36);
    toast->gameObject().SetActive(false);
    menu.toast = t;
}

}  // namespace scenes::menu
