#pragma once
// The menu scene's controls, as a player expects them:
//
//   Home           Play -> mode chooser; Garage; Shop; Daily; Settings; "+" on a balance pays a
//                  little for a watched ad.
//   Mode chooser   a mode frame -> its level list (the ramp frame is locked until enough track
//                  levels are open); Back -> home.
//   Level list     an open entry -> the garage to pick a car; Back -> mode chooser.
//   Garage         from a level: Play starts the level, Back -> the level list;
//                  from home: Ready keeps the car shown, Back -> home.
//   Popups         daily reward, shop, cash offer: the close button (or Back) closes them.
//
//   Keyboard / controller: Escape, Backspace or B go back one screen (closing the top popup
//   first); Return or A is the screen's main action (Play, open the track list, claim, start).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {
class CustomizeFlow;
class DailyRewardPopup;
class MainMenuManager;
class ShopUIController;
}  // namespace game

namespace scenes::menu {

class MenuControls : public engine::Component {
  public:
    engine::Ref<game::MainMenuManager> menu;
    engine::Ref<game::ShopUIController> shop;
    engine::Ref<engine::GameObject> settings;    // the settings screen, when the scene has one
    engine::Ref<game::CustomizeFlow> customize;  // answers its own keys while it is open
    std::function<void()> garagePrimary;         // Play or Ready, whichever the garage shows

    void Update() override;
    // One screen back; false on the home screen, where there is nothing to go back to.
    bool Back();
    void Primary();

  private:
    bool Open(const engine::GameObject* o) const;
};

}  // namespace scenes::menu
