/*
 * Switches a reward tile's tick and marker, touching scene objects only when a flag changes; both
 * flags start false, so the scene must start with both hidden.
 */
#include "game/menu/DailyBonusFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void DailyBonusFrame::SetChecked(bool flag) {
    if (flag == check) return;
    check = flag;
    if (checkedCanvasGroup) checkedCanvasGroup->alpha = flag ? 0.5f : 1;
    if (checkObject) checkObject->SetActive(flag);
}

void DailyBonusFrame::SetSelected(bool flag) {
    if (flag == selected) return;
    selected = flag;
    if (selectedObject) selectedObject->SetActive(flag);
}

}  // namespace game
