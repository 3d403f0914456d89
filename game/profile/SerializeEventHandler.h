#pragma once
// Loads the profile when the first scene starts and saves it whenever the application goes to
// the background or quits.
#include "engine/core/Component.h"

namespace game {

class UserData;

class SerializeEventHandler : public engine::Component {
  public:
    bool dontDestroyOnLoad = false;
    UserData* userData = nullptr;  // for inspection

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void SaveNow();
};

}  // namespace game
