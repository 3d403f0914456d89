#include "game/menu/PopupOfferCash.h"

#include "game/menu/MainMenuManager.h"
#include "game/profile/Balance.h"
#include "game/profile/UserData.h"
#include "game/services/AdManager.h"

namespace game {

void PopupOfferCash::OnClickGetCash() {
    AdManager::Instance()->ShowRewardedAd(
        [] {
            if (!UserData::current) return;
            Balance::Add(UserData::current->cash, kCash);
            if (MainMenuManager::Instance) MainMenuManager::Instance->SetCashUI();
        },
        "get_cash_offer");  // the popup stays open: the player may want more
}

}  // namespace game
