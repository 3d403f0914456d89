/*
 * Loads the shared profile on waking, unless another handler is found first, and saves it on pause
 * and on quit.
 */
#include "game/profile/SerializeEventHandler.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/UserData.h"

namespace game {

void SerializeEventHandler::Awake() {
    auto* first = engine::FindFirstObjectByType<SerializeEventHandler>();
    if (first && first != this) {
        engine::Log::Info("Duplicate Singleton: Destroy " + gameObject().name);
        engine::DestroyImmediate(&gameObject());
        return;
    }
    // Without force, a profile that is already loaded stays as it is.
    UserData::Load(false);
    userData = UserData::current.get();
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
}

void SerializeEventHandler::OnApplicationPause(bool paused) {
    if (paused) SaveNow();
}

void SerializeEventHandler::OnApplicationQuit() {
    SaveNow();
}

void SerializeEventHandler::SaveNow() {
    // This returns early without a loaded profile; the next call still saves the other
    // preferences.
    UserData::Save();
    engine::Prefs::Save();
}

}  // namespace game
