#pragma once
// Between two launches of the game in one test process: what a new process would not carry
// over (the loaded profile, the menu's once-a-process flags, the autopilot switch).
#include "engine/core/Application.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"

namespace app {

inline void ForgetProcessState() {
    game::UserData::current.reset();
    game::UserData::isLoaded = false;
    game::MainMenuManager::playSceneLoaded = false;
    game::MainMenuManager::loadRemoteConfigCachedData = false;
    engine::Application::autopilot = false;
}

}  // namespace app
