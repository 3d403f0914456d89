#pragma once
// Builders of the menu scene's screens. Each fills in its part of the menu controller (and of
// the screens it owns) and binds its controls; MenuScene.cpp puts them together.
#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class MainMenuManager;
class ShopUIController;
}  // namespace game

namespace scenes::menu {

// Filled in once the screens they open exist; read at the time of the tap.
struct HomeActions {
    std::function<void()> openShop, openDailyReward, openSettings, openGarage;
};

// Returns the daily reward button's warning marker.
engine::GameObject* BuildHomeScreen(engine::Transform& canvas, game::MainMenuManager& menu,
                                    std::shared_ptr<const HomeActions> actions);
void BuildLevelScreen(engine::Transform& canvas, game::MainMenuManager& menu);
void BuildDailyRewardScreen(engine::Transform& canvas, game::MainMenuManager& menu,
                            engine::GameObject* warningMarker);
game::ShopUIController& BuildShopScreen(engine::Transform& canvas, game::MainMenuManager& menu);
void BuildOfferCashPopup(engine::Transform& canvas, game::MainMenuManager& menu);
void BuildMessages(engine::Transform& canvas, game::MainMenuManager& menu);  // hint text and toast

}  // namespace scenes::menu
