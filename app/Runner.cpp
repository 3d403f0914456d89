#include "app/Runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/BonusOffers.h"
#include "app/DataFolder.h"
#include "app/InstanceLock.h"
#include "app/Script.h"
#include "app/WindowSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/DriveBindings.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/sdk/BonusCardAds.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/store/SqliteStore.h"
#include "game/profile/ControlSettings.h"
#include "game/profile/LanguageSetting.h"
#include "game/profile/UserData.h"
#include "game/replay/Replay.h"
#include "game/replay/RunFiles.h"
#include "game/services/TrackerController.h"
#include "game/session/AutopilotDriver.h"
#include "game/session/GameManager.h"
#include "game/ui/FocusNavigator.h"
#include "scenes/Scenes.h"
#include "scenes/play/PlayRun.h"

namespace app {
namespace {

using engine::Log;

// The store and log live in the data folder; when it cannot be used the game still runs,
// on memory only, and writes nothing to disk. False when another run holds the folder.
bool OpenStorage(const Options& options, engine::Engine& engine, InstanceLock& lock) {
    std::string folder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    std::string error;
    if (!PrepareDataFolder(folder, error)) {
        Log::Error("Cannot use the data folder " + folder + " (" + error +
                   "); progress will not be saved this run.");
        engine::Application::dataPath.clear();
        return true;
    }
    if (!lock.Acquire(folder, error)) {
        if (error.empty()) {
            InstanceLock::RequestFocus(folder);
            Log::Error("Velkaro is already running with the data folder " + folder +
                       "; its window is brought to the front instead of opening a second one.");
            return false;
        }
        Log::Error("Cannot lock the data folder " + folder + " (" + error +
                   "); progress will not be saved this run.");
        engine::Application::dataPath.clear();
        return true;
    }
    std::string storeError;
    auto store = engine::SqliteStore::Open(folder + "/prefs.sqlite3", &storeError);
    if (!store) {
        Log::Error("Cannot open the profile store in " + folder + " (" + storeError +
                   "); progress will not be saved this run.");
        engine::Application::dataPath.clear();
        // Nothing of ours is left in a folder we cannot use.
        lock.Release();
        std::error_code ec;
        std::filesystem::remove(folder + "/" + InstanceLock::kLockFile, ec);
        return true;
    }
    engine::Application::dataPath = folder;
    Log::SetFile(folder + "/velkaro.log");
    engine.SetStore(std::move(store));
    return true;
}

// The window icon: beside the content in a build tree, from the icon theme when installed.
std::string WindowIcon() {
    namespace fs = std::filesystem;
    fs::path content = engine::Application::contentPath;
    for (fs::path candidate :
         {content / "../desktop/icons/128.png",
          content / ("../../icons/hicolor/128x128/apps/" VELKARO_APP_ID ".png")}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    return {};
}

// A desktop has no ad network: rewards come with a bonus card and nothing else is shown.
// --ads brings the simulated network back, banner and all.
void InstallAds(const Options& options) {
    if (options.ads.empty()) {
        auto client = std::make_unique<engine::BonusCardAds>();
        client->describe = DescribeBonus;
        engine::AdMediation::Install(std::move(client));
        return;
    }
    engine::AdNetworkSettings ads;
    std::string adsError;
    engine::ParseAdNetworkSettings(options.ads, ads, adsError);  // checked with the options
    engine::AdMediation::Install(std::make_unique<engine::SimulatedAdNetwork>(ads));
}

}  // namespace

int Run(const Options& options, const std::function<bool()>& stopRequested) {
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(options.logLevel, level);
    Log::SetLevel(level);

    Script script;
    if (!options.script.empty()) {
        std::string error;
        if (!script.Load(options.script, error)) {
            Log::Error("Script: " + error);
            return 2;
        }
    }

    if (char* base = SDL_GetBasePath()) {
        engine::Application::contentPath =
            FindContentFolder(base, engine::Application::contentPath);
        SDL_free(base);
    }

    engine::Engine engine;
    engine.headless = options.headless;
    engine::Application::isHeadless = options.headless;
    engine::Application::autopilot = options.autopilot;
    game::AutopilotDriver::variant = {options.autopilotSpeed, options.autopilotShift};
    InstanceLock lock;
    if (!OpenStorage(options, engine, lock)) return 1;
    Log::Info("Content folder " + engine::Application::contentPath);
    engine::DriveBindings::Current().Load(engine.store());
    game::ControlSettings::Current().Load(engine.store());
    game::LanguageSetting::Apply(engine.store());
    InstallAds(options);

    engine::QualitySettings::startLevel = options.quality;
    engine::Platform platform;
    engine::PlatformOptions platformOptions;
    platformOptions.headless = options.headless;
    platformOptions.iconFile = WindowIcon();
    platformOptions.recordAudio = !options.recordAudio.empty();
    ApplyRememberedWindow(engine.store(), options, platformOptions);
    if (!platform.Init(platformOptions)) {
        Log::SetFile("");
        return 1;
    }

    scenes::RegisterAll(engine.scenes());
    int first = scenes::kMenuScene;
    if (!options.scene.empty()) {
        first = engine.scenes().IndexOf(options.scene);
        if (first < 0) {
            Log::Error("Unknown scene \"" + options.scene + "\".");
            Log::SetFile("");
            return 2;
        }
    }
    // --level: as if chosen in the menu. The menu scene starts the process-wide services and
    // loads the profile; once analytics is up (or after a few seconds without it) the choice
    // is written into the profile and the play scene replaces the menu.
    bool levelPending = options.levelMode >= 0;
    // --replay: the run's level, played back from the run once the services are up.
    std::optional<game::RunRecord> replay;
    if (!options.replay.empty()) {
        std::string why;
        replay = game::RunFiles::Load(options.replay, why);
        if (replay && !game::RunFiles::Playable(*replay, why)) replay.reset();
        if (!replay) {
            Log::Error("This run cannot be played: " + why);
            Log::SetFile("");
            return 2;
        }
        levelPending = true;
    }
    if (levelPending) first = scenes::kMenuScene;
    engine.scenes().LoadNow(first);
    // Keys and controller move a focus on every screen, except while they drive the car.
    game::FocusNavigator::Get();
    game::FocusNavigator::driving = [] {
        game::GameManager* gm = game::GameManager::Instance.Get();
        return gm && !gm->isGameEnd && engine::Time::timeScale() > 0;
    };
    auto startLevel = [&] {
        if (!game::UserData::current) game::UserData::Load(false);
        if (replay) {
            game::Replay::Start(*replay);
            engine.scenes().LoadScene(scenes::kPlayScene);
            levelPending = false;
            return;
        }
        game::UserData::current->currentModeSelected =
            static_cast<game::GameMode>(options.levelMode);
        game::UserData::current->currentTrackSelected = options.levelIndex;
        engine.scenes().LoadScene(scenes::kPlayScene);
        levelPending = false;
    };

    // A screenshot reads back a frame the window has shown already: keep a copy of each.
    platform.KeepFrames(!options.screenshot.empty() || script.takesShots());
    script.screenshot = [&platform](const std::string& path) {
        if (!platform.headless()) platform.SaveScreenshot(path);
    };
    script.finishFrame = [&platform] { platform.Finish(); };

    int status = 0;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long long frame = 0;
    while (!stopRequested() && !engine.QuitRequested()) {
        if (options.frames >= 0 && frame >= options.frames) break;
        double dt;
        if (options.fixedDt > 0) {
            dt = options.fixedDt;
        } else {
            // Hold the target frame rate the game asked for (60 headless when it asked none);
            // where vsync paces the window too, the wait is already over when we get here.
            int target = engine::Application::targetFrameRate;
            if (platform.headless() || target > 0) {
                int fps = target > 0 ? target : 60;
                std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
            }
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        if (!platform.PumpEvents(engine)) break;  // the window was closed
        Script::Step step = script.Apply(frame);
        if (step == Script::Step::Quit) break;
        if (step == Script::Step::Failed) {
            Log::Error("Script: " + script.failure());
            status = 3;
            break;
        }
        if (levelPending && (game::Tracker::IsReady() || frame >= 180)) startLevel();
        // A run played back headless is done once its result is printed.
        if (replay && platform.headless() && !scenes::play::PlayRun::lastLine().empty()) break;
        engine.Frame(dt);
        platform.Present();
        ++frame;
        // Ctrl+Q quits from any screen, saving as a closed window does.
        using engine::Input;
        using engine::KeyCode;
        if ((Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl)) &&
            Input::GetKeyDown(KeyCode::Q)) {
            Log::Info("Ctrl+Q: quitting.");
            break;
        }
        // A second launch on this profile asked for our window.
        if (frame % 30 == 0 && lock.TakeFocusRequest()) platform.Raise();
    }
    // A screenshot or a save that fails has logged its error; the exit status tells the
    // script or test that ran us. (Headless, nothing is drawn: the warning says so and the
    // run still succeeds.)
    if (!options.screenshot.empty() && !platform.SaveScreenshot(options.screenshot) &&
        !platform.headless())
        status = 1;
    if (!options.recordAudio.empty())
        if (auto* mixer = engine::AudioSystem::Current();
            mixer && !mixer->WriteRecording(options.recordAudio))
            status = 1;
    if (platform.onDisplay())
        if (auto window = platform.windowGeometry()) RememberWindow(engine.store(), *window);
    game::Replay::Stop();  // the profile's own choice of level and car, as before the playback
    platform.Shutdown();
    engine.Shutdown();
    if (!engine.store().Save()) status = 1;
    Log::Info("Velkaro quit after " + std::to_string(frame) + " frames.");
    Log::SetFile("");
    return status;
}

}  // namespace app
