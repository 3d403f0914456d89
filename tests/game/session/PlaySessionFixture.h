#pragma once
// The play scene as the game builds it, on a headless engine with fake services. Cases choose
// the mode and level in the profile and may swap in their own level templates.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/session/GameManager.h"
#include "game/session/UIManager.h"
#include "scenes/Scenes.h"
#include "scenes/play/PlayScene.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {

class PlaySessionTest : public ServicesTest {
  protected:
    PlaySessionTest() : saved_(scenes::play::Content()) {}
    ~PlaySessionTest() override {
        scenes::play::Content() = saved_;
        engine::Time::SetTimeScale(1);
    }

    // Interstitials are not allowed yet, as right after start-up.
    static void ForbidInterstitials() { AdManager::Instance()->doneAdsInterval = false; }

    // Loads the play scene on level `index` of `mode`, with analytics ready; `car` (a garage
    // index) replaces the profile's chosen car when it is not negative.
    void Start(GameMode mode, int index, int car = -1) {
        UserData::Load(false);
        UserData::current->currentModeSelected = mode;
        UserData::current->currentTrackSelected = index;
        if (car >= 0) UserData::current->currentCarSelected = car;
        ReadyTracker();
        scenes::RegisterPlayScene(h.engine().scenes());
        h.engine().scenes().LoadNow(scenes::kPlayScene);
        gm = GameManager::Instance.Get();
        ui = engine::FindFirstObjectByType<UIManager>(true);  // registers at its first frame
    }

    // Level templates that are empty objects named "<prefix><i>".
    static std::vector<engine::Prefab> NamedLevels(const std::string& prefix, int count) {
        std::vector<engine::Prefab> out;
        for (int i = 0; i < count; ++i)
            out.push_back({prefix + std::to_string(i), [](engine::GameObject&) {}});
        return out;
    }

    static engine::CarController* Car() { return engine::VehicleSystem::Current().playerCar(); }
    // The car's collider that the session's volumes react to.
    static engine::Collider* PlayerCollider() {
        for (auto* c : Car()->gameObject().GetComponentsInChildren<engine::Collider>(true))
            if (c->CompareTag("Player")) return c;
        return nullptr;
    }
    const engine::testing::FakeAnalytics::Event* LastEvent(const std::string& name) const {
        for (auto it = fakes.analytics->events.rbegin(); it != fakes.analytics->events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    static std::string Param(const engine::testing::FakeAnalytics::Event& e,
                             const std::string& key) {
        for (const auto& p : e.parameters)
            if (p.name == key)
                if (auto* s = std::get_if<std::string>(&p.value)) return *s;
        return {};
    }

    GameManager* gm = nullptr;
    UIManager* ui = nullptr;

  private:
    scenes::play::PlayContent saved_;
};

}  // namespace game::testing
