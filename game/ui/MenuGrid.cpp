/*
 * Arranges the children as a grid centred on the parent, again only when their number changes.
 */
#include "game/ui/MenuGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void MenuGrid::LateUpdate() {
    engine::Transform& t = transform();
    if (t.childCount() == placed_) return;
    placed_ = t.childCount();
    int rows = (placed_ + columns - 1) / columns;
    for (int i = 0; i < placed_; ++i) {
        auto* r = t.GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
        if (!r) continue;
        int col = i % columns, row = i / columns;
        // A short last row is centred by itself: 5 children in 3 columns leave 2, placed half a
        // step either side of the middle.
        int inRow = std::min(columns, placed_ - row * columns);
        float x = (col - (inRow - 1) * 0.5f) * (cell.x + spacing.x);
        float y = ((rows - 1) * 0.5f - row) * (cell.y + spacing.y);
        r->AnchorAt({0.5f, 0.5f});
        r->sizeDelta = cell;
        r->anchoredPosition = {x, y};
    }
}

}  // namespace game
