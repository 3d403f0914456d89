/*
 * Switches a mode's frame between locked and open and writes its progress into the labels and bar.
 * Lock and Unlock set the same parts to opposite states, so either can follow the other.
 */
#include "game/menu/ModeUIFrame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void ModeUIFrame::Lock(int levelToUnlock) {
    if (lockObject) lockObject->SetActive(true);
    if (progressObject) progressObject->SetActive(false);
    if (mainImage) mainImage->material = grayScaleMaterial;
    if (textLevelUnlock) textLevelUnlock->text = std::to_string(levelToUnlock);
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
}

void ModeUIFrame::Unlock() {
    if (lockObject) lockObject->SetActive(false);
    if (progressObject) progressObject->SetActive(true);
    if (mainImage) mainImage->material = nullptr;
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
}

// Progress is capped at the total, so 20 of 15 shows as 15/15. A total of 0 leaves the bar
// unchanged, avoiding a division by zero.
void ModeUIFrame::SetData(int completedLevel, int totalLevel) {
    int n = std::min(completedLevel, totalLevel);
    if (textProgress) textProgress->text = std::to_string(n) + "/" + std::to_string(totalLevel);
    if (imageProgress && totalLevel != 0) imageProgress->fillAmount = float(n) / float(totalLevel);
}

// Drops the fraction instead of rounding: 12.9 shows as 12m.
void ModeUIFrame::SetHighestHighRecord(float height) {
    if (textHeight)
        textHeight->text = std::to_string(static_cast<long long>(std::trunc(height))) + "m";
}

}  // namespace game
