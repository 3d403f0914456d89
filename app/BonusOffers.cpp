/*
 * Turns the name of a rewarded placement into the line of English text shown for its bonus; the
 * cash and diamond amounts are read from the game's own constants, so the text follows when they
 * change.
 */
#include "app/BonusOffers.h"

#include "game/menu/MainMenuManager.h"
#include "game/menu/PopupOfferCash.h"
#include "game/menu/ShopUIController.h"
#include "game/session/Constants.h"

namespace app {

std::string DescribeBonus(const std::string& placement) {
    auto n = [](int v) { return std::to_string(v); };
    // Names are compared whole, so "get_cash" does not swallow "get_cash_offer" or "get_cash_win"
    // below.
    if (placement == "get_cash") return "+" + n(game::MainMenuManager::kCashForAd) + " cash";
    if (placement == "get_diamond")
        return "+" + n(game::MainMenuManager::kDiamondsForAd) + " diamonds";
    if (placement == "get_cash_offer") return "+" + n(game::PopupOfferCash::kCash) + " cash";
    if (placement == "free_rewards_shop")
        return "+" + n(game::ShopUIController::kFreeDiamonds) + " diamonds";
    if (placement == "get_cash_win") return "+" + n(game::Constants::CASH_REWARD_ADS) + " cash";
    if (placement == "get_x3_win_reward") return "Three times the reward of this level";
    if (placement == "x2_daily_reward") return "Twice today's daily reward";
    if (placement == "unlock_car") return "One step towards unlocking this car";
    if (placement == "skip_level") return "This level skipped: the next one opens";
    if (placement == "repair_car") return "Your car repaired: lost wheels back on";
    // A placement not listed above still gets a usable text, never an empty one.
    return "Your bonus";
}

}  // namespace app
