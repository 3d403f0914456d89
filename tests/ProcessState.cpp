/*
 * Takes a snapshot of process-wide values and puts them back on demand. RememberProcessState fills
 * a list of closures, each knowing how to restore one thing, and RestoreProcessState runs them in
 * the order they were added. The list is kept after a restore, so one snapshot serves any number
 * of tests.
 */
#include "tests/ProcessState.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/ControlSettings.h"
#include "game/profile/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"
#include "game/services/RemoteConfigControl.h"
#include "game/session/AutopilotDriver.h"

namespace velkaro::testing {
namespace {

// A function-local static, so the list is constructed on first use.
std::vector<std::function<void()>>& Restorers() {
    static std::vector<std::function<void()>> restorers;
    return restorers;
}

// Holds a reference to the variable and a copy of its present value, so it suits only variables
// that live as long as the process.
template <class T>
void Keep(T& value) {
    Restorers().push_back([&value, start = value] { value = start; });
}

}  // namespace

void RememberProcessState() {
    using engine::Application;
    using engine::QualitySettings;
    using engine::RenderSettings;
    using engine::Screen;
    // A second call replaces the snapshot instead of adding to it.
    Restorers().clear();

    Keep(Application::targetFrameRate);
    Keep(Application::dataPath);
    Keep(Application::contentPath);
    Keep(Application::version);
    Keep(Application::isHeadless);
    Keep(Application::autopilot);
    Keep(QualitySettings::vSyncCount);
    Keep(QualitySettings::softwareRenderer);
    // The level is reached through a getter and a setter, so there is no variable for Keep to
    // refer to.
    Restorers().push_back(
        [level = QualitySettings::GetQualityLevel()] { QualitySettings::SetQualityLevel(level); });
    Keep(Screen::width);
    Keep(Screen::height);
    Keep(Screen::refreshRate);
    Keep(Screen::dpi);
    Keep(Screen::fullScreen);

    Keep(RenderSettings::skybox);
    Keep(RenderSettings::ambientLight);
    Keep(RenderSettings::ambientIntensity);
    Keep(RenderSettings::sun);
    Keep(RenderSettings::fog);
    Keep(RenderSettings::fogColor);
    Keep(RenderSettings::fogDensity);
    Keep(engine::RenderTexture::active);

    Restorers().push_back([level = engine::Log::GetLevel()] { engine::Log::SetLevel(level); });
    // Nothing is remembered here: the clock override is simply cleared.
    Restorers().push_back([] { engine::DateTime::SetNowOverride(std::nullopt); });

    // The profile is dropped and not put back to an earlier one.
    Restorers().push_back([] { game::UserData::current.reset(); });
    Keep(game::UserData::isLoaded);
    // Copies the whole settings object and later assigns it back in place, so references to
    // Current() stay valid.
    Keep(game::ControlSettings::Current());
    Keep(game::RemoteConfigControl::interstitialAds_Interval);
    Keep(game::RemoteConfigControl::interstitialAds_MinLevel);
    Keep(game::RemoteConfigControl::levelUnlock_fallBreak);
    Keep(game::RemoteConfigControl::levelRateData);
    Keep(game::RemoteConfigControl::taichi_Threshold);
    Keep(game::RemoteConfigControl::rateLevels);
    Keep(game::AdManager::rewardedAdSucceededEvent);
    Keep(game::AdManager::interstitialAdClosedEvent);
    Keep(game::AdManager::interstitialAdSucceededEvent);
    Keep(game::AdManager::interstitialAdFailedEvent);
    Keep(game::AdManager::rewardAdsPosition);
    Keep(game::AppEventTracker::muted);
    Keep(game::MainMenuManager::loadRemoteConfigCachedData);
    Keep(game::MainMenuManager::playSceneLoaded);
    Keep(game::AutopilotDriver::variant);
}

void RestoreProcessState() {
    for (auto& restore : Restorers()) restore();
}

}  // namespace velkaro::testing
