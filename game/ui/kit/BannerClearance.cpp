/*
 * Shrinks a screen's content to leave room for the banner ad. Area makes a stretched child
 * carrying the component, and Wrap moves a canvas's existing children into one. Apply runs on
 * Awake and again on every LateUpdate, reading the shown banner afresh, so the layout follows a
 * banner that comes or goes.
 */
#include "game/ui/kit/BannerClearance.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/SimulatedAdView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/Kit.h"

namespace game::kit {

engine::Transform& BannerClearance::Area(engine::Transform& parent, const char* name) {
    engine::RectTransform* r = Stretch(name, parent);
    r->gameObject().AddComponent<BannerClearance>();
    return r->transform();
}

engine::Transform& BannerClearance::Wrap(engine::Transform& root) {
    // The children are listed before the area exists, since the area becomes a child of root too
    // and moving them changes the indices.
    std::vector<engine::Transform*> held;
    for (int i = 0; i < root.childCount(); ++i) held.push_back(root.GetChild(i));
    engine::Transform& area = Area(root);
    for (engine::Transform* t : held) t->SetParent(&area, false);
    return area;
}

void BannerClearance::Apply() {
    auto* r = GetComponent<engine::RectTransform>();
    auto* canvas = GetComponentInParent<engine::Canvas>();
    if (!r || !canvas) return;
    float inset = 0;
    if (auto banner = engine::SimulatedAdView::ShownBanner()) {
        float scale = canvas->rootCanvas().scaleFactor();
        if (scale > 0) inset = std::max(0.0f, banner->y + banner->height) / scale + margin;
    }
    inset_ = inset;
    // The whole screen drawn a little smaller above the banner, so layouts made for the full
    // canvas fit as they are.
    auto* parent = transform().parent()
                       ? transform().parent()->gameObject().GetComponent<engine::RectTransform>()
                       : nullptr;
    engine::Vec2 full = parent ? engine::Vec2(parent->rect().width, parent->rect().height)
                               : canvas->rootCanvas().size();
    // On a canvas 1000 units high an inset of 100 gives s = 0.9; the width is divided by s below,
    // so after scaling it is the parent's again. The lower bound keeps the scale above zero when
    // the inset fills the height.
    float s = full.y > 0 ? std::clamp((full.y - inset) / full.y, 0.1f, 1.0f) : 1;
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->pivot = {0.5f, 1};
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {full.x / s, full.y};
    transform().SetLocalScale(engine::Vec3(s, s, 1));
}

}  // namespace game::kit
