#include "game/menu/IAPPack.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"

namespace game {

void IAPPack::Awake() {
    if (textPrice) textPrice->text = engine::GeneralNumber(priceDiamond);
}

void IAPPack::OnPurchaseClick() {
    if (MainMenuManager* menu = MainMenuManager::Instance) menu->ShowMessage(kUnavailableMessage);
}

void RemoveAdsIAPPack::Awake() {
    IAPPack::Awake();
    UpdateState();
}

void RemoveAdsIAPPack::UpdateState() {
    if (!UserData::current || !UserData::current->adsData.removedAds) return;
    if (auto* image = GetComponent<engine::Image>()) image->material = grayScaleMaterial;
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
}

}  // namespace game
