#pragma once
// A headless engine with fake service clients and the game's service statics back at their
// built-in values.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/TestHarness.h"
#include "engine/log/Log.h"
#include "engine/sdk/DeviceInfo.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigControl.h"
#include "game/services/TrackerController.h"
#include "tests/engine/sdk/FakeServices.h"

namespace game::testing {

using engine::AdFormat;

class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest() {
        RemoteConfigControl::ResetToBuiltInDefaults();
        engine::AudioListener::SetVolume(1);
        AdManager::rewardAdsPosition.clear();
        TrackerController::onReady = nullptr;
        engine::DeviceInfo::SetReachabilityOverride(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~ServicesTest() override { engine::DeviceInfo::SetReachabilityOverride(std::nullopt); }

    // The analytics layer, with its dependency check answered.
    TrackerController* ReadyTracker() {
        auto* t =
            engine::GameObject::Create("TrackerController")->AddComponent<TrackerController>();
        h.Frame();
        fakes.analytics->FinishCheck(engine::DependencyStatus::Available);
        return t;
    }

    // An ad manager whose SDK is initialised, with both formats loaded when `loaded`.
    AdManager* StartedAdManager(bool loaded = true) {
        auto* m = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
        h.Frame();
        fakes.ads->FinishInitialization();
        if (loaded) {
            fakes.ads->FinishLoad(AdFormat::Interstitial, true);
            fakes.ads->FinishLoad(AdFormat::Rewarded, true);
        }
        return m;
    }

    // A log line that starts with `prefix`.
    bool Logged(std::string_view prefix) const {
        for (const auto& l : log.Lines())
            if (l.text.starts_with(prefix)) return true;
        return false;
    }

    engine::Harness h;
    engine::testing::FakeServices fakes = engine::testing::FakeServices::Install();
    engine::LogCapture log;
};

}  // namespace game::testing
