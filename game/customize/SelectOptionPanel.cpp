/*
 * Steps an index around a ring of options and reports each step, while SetIndex stays silent.
 */
#include "game/customize/SelectOptionPanel.h"

namespace game {

void SelectOptionPanel::SetIndex(int currentIdx, int count) {
    index = currentIdx;
    total = count;
}

void SelectOptionPanel::Prev() {
    if (total < 1) return;
    // Adding total first avoids a negative remainder: from 0 of 5 it gives 4.
    index = (index + total - 1) % total;
    if (OnIndexChanged) OnIndexChanged(index);
}

void SelectOptionPanel::Next() {
    if (total < 1) return;
    index = (index + 1) % total;
    if (OnIndexChanged) OnIndexChanged(index);
}

}  // namespace game
