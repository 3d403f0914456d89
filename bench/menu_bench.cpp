// The menu scene, headless: building it (every screen, the garage, the home road) up to its
// first frame, and from its start to the first frame that takes taps (the cover lifted).
#include <benchmark/benchmark.h>

#include "engine/core/TestHarness.h"
#include "engine/ui/Graphic.h"
#include "game/menu/LoadingManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"
#include "scenes/Scenes.h"

namespace {

using namespace engine;

void Forget() {
    game::UserData::current.reset();
    game::UserData::isLoaded = false;
    game::MainMenuManager::playSceneLoaded = false;
}

void BM_MenuSceneBuild(benchmark::State& state) {
    for (auto _ : state) {
        Forget();
        Harness h;
        scenes::RegisterMenuScene(h.engine().scenes());
        h.engine().scenes().LoadNow(scenes::kMenuScene);
        h.Frame();
    }
    Forget();
}
BENCHMARK(BM_MenuSceneBuild)->Unit(benchmark::kMillisecond);

void BM_MenuStartToInteractive(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Forget();
        Harness h;
        scenes::RegisterMenuScene(h.engine().scenes());
        h.engine().scenes().LoadNow(scenes::kMenuScene);
        Graphic* cover = game::LoadingManager::Instance()->panelLoading->GetComponent<Graphic>();
        frames = 0;
        do {
            h.Frame();
            ++frames;
        } while (cover->color.a > 0.01f && frames < 1000);
    }
    state.SetLabel(std::to_string(frames) + " frames of 1/60 s");
    Forget();
}
BENCHMARK(BM_MenuStartToInteractive)->Unit(benchmark::kMillisecond);

}  // namespace
