/*
 * Swaps the sprite only on a state change, starting from unselected.
 */
#include "game/ui/ToggleButton.h"

namespace game {

void ToggleButton::SetSelected(bool flag) {
    if (flag == isSelected) return;
    isSelected = flag;
    if (engine::Image* img = image.Get()) img->sprite = flag ? selectedSprite : normalSprite;
}

}  // namespace game
