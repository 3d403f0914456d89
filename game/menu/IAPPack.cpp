#include "game/menu/IAPPack.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"

namespace game {

void IAPPack::Awake() {
    if (!textPrice) return;
    // Through the float's own shortest form, so 0.99f reads "0.99" and not its double expansion.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, priceDiamond).ptr;
    textPrice->text = engine::GeneralNumber(std::strtod(std::string(buffer, end).c_str(), nullptr));
}

void IAPPack::OnPurchaseClick() {
    // There is no store behind the tile yet: the hint says so.
    if (MainMenuManager* menu = MainMenuManager::Instance) menu->ShowComingSoon();
}

void RemoveAdsIAPPack::Awake() {
    IAPPack::Awake();
    UpdateState();
}

void RemoveAdsIAPPack::UpdateState() {
    if (!UserData::current || !UserData::current->adsData.removedAds) return;
    for (engine::Graphic* g : gameObject().GetComponentsInChildren<engine::Graphic>(true))
        g->material = grayScaleMaterial;
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
}

}  // namespace game
