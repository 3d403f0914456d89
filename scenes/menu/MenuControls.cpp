/*
 * Maps the back and confirm keys and gamepad buttons to whatever menu screen is open. Update reads
 * the input and calls Back or Primary, which find the current screen from the active state of the
 * menu's objects, so no separate record of it is kept here. Both test the screens in a fixed order
 * and act on the first match.
 */
#include "scenes/menu/MenuControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/customize/CustomizeFlow.h"
#include "game/menu/DailyRewardPopup.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ShopUIController.h"
#include "game/ui/FocusNavigator.h"

namespace scenes::menu {

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

// Null counts as closed, and so does an object that is itself active under a hidden parent.
bool MenuControls::Open(const engine::GameObject* o) const {
    return o && o->activeInHierarchy();
}

void MenuControls::Update() {
    // The customisation screens answer their own keys while they are open.
    if (customize && customize->IsOpen()) return;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Backspace) ||
        Input::GetGamepadButtonDown(GamepadButton::East)) {
        // The result is not used: the press is consumed even when there was nothing to close.
        Back();
        // One press, one step: the screen this one uncovers must not take it as well.
        Input::UseKeyDown(KeyCode::Escape);
        Input::UseKeyDown(KeyCode::Backspace);
        Input::UseGamepadButtonDown(GamepadButton::East);
    } else if (!game::FocusNavigator::Showing() &&
               (Input::GetKeyDown(KeyCode::Return) ||
                Input::GetGamepadButtonDown(GamepadButton::South))) {
        // With a keyboard focus shown, Return presses the focused button instead.
        Primary();
        Input::UseKeyDown(KeyCode::Return);
        Input::UseGamepadButtonDown(GamepadButton::South);
    }
}

// What can lie on top is tested first, so one call closes one layer. Moving a test changes which
// screen goes first when two are open.
bool MenuControls::Back() {
    game::MainMenuManager* m = menu.Get();
    if (!m) return false;
    if (Open(m->popupOfferCash.Get())) {
        m->popupOfferCash->SetActive(false);
        return true;
    }
    if (shop && shop->IsActive()) {
        shop->Hide();
        return true;
    }
    if (m->popupDailyReward && m->popupDailyReward->IsActive()) {
        m->popupDailyReward->Hide();
        return true;
    }
    if (Open(settings.Get())) {
        settings->SetActive(false);
        return true;
    }
    if (Open(m->popupGarage.Get())) {
        m->OnClickShowHome();
        return true;
    }
    if (Open(m->goTrack.Get())) {
        // The chooser is hidden here only when it stands alone; with a list open, OnClickBack
        // handles the step by itself.
        if (Open(m->goScrollMode.Get()) && !Open(m->goScrollTrack.Get()) &&
            !Open(m->goScrollFallBreak.Get()))
            m->goScrollMode->SetActive(false);
        m->OnClickBack();
        return true;
    }
    return false;
}

void MenuControls::Primary() {
    game::MainMenuManager* m = menu.Get();
    if (!m) return;
    if (m->popupDailyReward && m->popupDailyReward->IsActive()) {
        game::DailyRewardPopup& daily = *m->popupDailyReward;
        // While the reward popup is open it takes the key even if its claim button is hidden, so
        // nothing behind it reacts.
        if (daily.buttonClaim && daily.buttonClaim->gameObject().activeSelf())
            daily.ReceiveReward(1);
    } else if (Open(m->popupGarage.Get())) {
        if (garagePrimary) garagePrimary();
    } else if (Open(m->goTrack.Get())) {
        // Confirming on the chooser picks the track mode. With only a list showing, the key does
        // nothing here.
        if (Open(m->goScrollMode.Get())) {
            m->goScrollMode->SetActive(false);
            m->OnClickTrackMode();
        }
    } else if (Open(m->popupHome.Get()) && !(shop && shop->IsActive())) {
        m->OnClickPlay();
        m->ShowMode(false);
    }
}

}  // namespace scenes::menu
