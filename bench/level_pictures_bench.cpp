// The level lists' pictures: what the menu's start pays for them once they are cached (reading
// and hashing the level files, loading the twenty pictures), and what one missing picture
// costs when the menu renders it (the level built, drawn at the list's size through the
// offscreen driver, read back and written).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "game/session/LevelLoader.h"
#include "scenes/menu/LevelPictures.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

template <typename Body>
void WithOffscreenEngine(benchmark::State& state, Body body) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    Log::SetLevel(LogLevel::Error);
    std::string savedData = Application::dataPath;
    bool savedHeadless = Application::isHeadless;
    fs::path dir = fs::temp_directory_path() / ("velkaro_picbench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Engine engine;
        engine.headless = false;
        Application::isHeadless = false;
        Application::dataPath = dir.string();
        Platform platform;
        PlatformOptions o;
        o.width = 1280, o.height = 720;
        if (!platform.Init(o)) {
            state.SkipWithError("no GL context through the offscreen driver");
        } else {
            RenderSettings::Reset();
            body();
            platform.Shutdown();
        }
    }
    Application::dataPath = savedData;
    Application::isHeadless = savedHeadless;
    fs::remove_all(dir);
}

std::vector<scenes::menu::LevelFile> AllLevels() {
    std::string folder = game::LevelLoader::DefaultFolder();
    auto out = scenes::menu::LevelFiles(folder, game::GameMode::Track);
    for (auto& f : scenes::menu::LevelFiles(folder, game::GameMode::FallBreak)) out.push_back(f);
    return out;
}

void BM_LevelPicturesFromCache(benchmark::State& state) {
    WithOffscreenEngine(state, [&] {
        for (const auto& f : AllLevels()) scenes::menu::LevelPicture(f);
        for (auto _ : state) {
            int found = 0;
            for (const auto& f : AllLevels())
                found += scenes::menu::CachedLevelPicture(f) != nullptr;
            benchmark::DoNotOptimize(found);
        }
    });
}
BENCHMARK(BM_LevelPicturesFromCache)->Unit(benchmark::kMillisecond);

void BM_LevelPictureRender(benchmark::State& state) {
    WithOffscreenEngine(state, [&] {
        auto levels = AllLevels();
        scenes::menu::LevelPicture(levels[0]);  // the driver's first shader compiles
        size_t i = 0;
        for (auto _ : state) {
            const auto& f = levels[i++ % levels.size()];
            state.PauseTiming();
            fs::remove(scenes::menu::LevelPicturePath(f));
            state.ResumeTiming();
            benchmark::DoNotOptimize(scenes::menu::LevelPicture(f));
        }
    });
}
BENCHMARK(BM_LevelPictureRender)->Unit(benchmark::kMillisecond);

}  // namespace
