/*
 * Builds a small strip with two amounts and keeps them equal to the current profile.
 * BuildBalanceStrip lays out the plate, icons and texts, then hands the texts to a BalanceLabels
 * component, which compares the profile with what it last wrote on enable and on each late update.
 */
#include "scenes/menu/BalanceStrip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/UserData.h"
#include "game/profile/Utility.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/Palette.h"
#include "game/ui/kit/Parts.h"

namespace scenes::menu {

using namespace game::kit;

// The shown values start at -1, so a balance of 0 is still written the first time. A label not yet
// assigned is skipped without recording its value, and is filled by a later call. Without a
// profile the texts stay as they are.
void BalanceLabels::Refresh() {
    const game::UserData* u = game::UserData::current.get();
    if (!u) return;
    if (cash && u->cash != shownCash_) {
        cash->text = game::Utility::Convert(u->cash);
        shownCash_ = u->cash;
    }
    if (diamond && u->diamond != shownDiamond_) {
        diamond->text = game::Utility::Convert(u->diamond);
        shownDiamond_ = u->diamond;
    }
}

BalanceLabels& BuildBalanceStrip(engine::Transform& parent, engine::Vec2 anchor,
                                 engine::Vec2 position) {
    engine::RectTransform* strip = At("Balances", parent, anchor, position, {420, 64});
    Plate(strip, engine::Color(0.07f, 0.09f, 0.16f, 0.82f))->raycastTarget = false;
    auto* labels = strip->gameObject().AddComponent<BalanceLabels>();
    engine::Text* texts[2] = {};
    for (int i = 0; i < 2; ++i) {
        const bool diamond = i == 1;
        engine::RectTransform* half = Box(diamond ? "Diamond" : "Cash", strip->transform(),
                                          {0.5f * i, 0}, {0.5f * (i + 1), 1});
        Coin(half->transform(), "Icon", {0, 0.5f}, {34, 0}, 48, diamond);
        texts[i] = Write(Box("Amount", half->transform(), {0.3f, 0}, {1, 1}), "0", 32,
                         diamond ? kCyan : kGold, engine::Text::Alignment::MiddleLeft);
        texts[i]->raycastTarget = false;
    }
    labels->cash = texts[0];
    labels->diamond = texts[1];
    return *labels;
}

}  // namespace scenes::menu
