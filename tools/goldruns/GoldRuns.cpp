// Drives a level headless as a player with a keyboard would and writes the keys as a script:
//
//     build/tools/goldruns/velkaro_gold_runs --level track:1 --variant 1.3,0 --out FILE
//
// The driver is the level's autopilot with its speed targets scaled and its line shifted (as
// --autopilot-variant does), its commands turned into key presses the way a player keys them:
// every tenth of a second it decides which arrows are held for the next tenth, feathering
// throttle and steering by how much of each the autopilot asked for (what it asked for and did
// not get is carried into the next decision). The game runs as it does for `--script`, so the
// script written replays the very same run; tools/levels/gold_runs.py replays it to check.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/replay/RunRecorder.h"
#include "game/session/AutopilotDriver.h"
#include "scenes/play/PlayRun.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyCode;

constexpr int kFramesPerDecision = 5;  // a tenth of a second at the fixed 0.02 s
constexpr const char* kOpening = "0 timeout 4000\n+0 press SKIP\n";

struct KeyEvent {
    long long frame;
    const char* key;
    bool down;
};

// One axis of keys (up/down, right/left) fed by an analogue command: the key is held for the
// next tenth when the command owed so far reaches half a tenth.
struct Feather {
    float owed = 0;
    int Decide(float command) {
        owed = std::clamp(owed + command, -1.5f, 1.5f);
        if (owed >= 0.5f) return owed -= 1, 1;
        if (owed <= -0.5f) return owed += 1, -1;
        return 0;
    }
};

class KeyDriver {
  public:
    std::vector<KeyEvent> events;

    void Frame(long long frame) {
        engine::CarController* car = engine::VehicleSystem::Current().playerCar();
        const game::RunRecorder* recorder = game::RunRecorder::Instance.Get();
        // The run's clock starts when the player is handed the wheel, and so do the keys.
        bool driving = car && car->canControl && recorder && recorder->run().controlStep >= 0;
        if (!driving || recorder->finished()) {
            Release(frame);
            started_ = -1;  // the tenths count from the moment the wheel is handed over
            return;
        }
        if (started_ < 0) started_ = frame;
        if ((frame - started_) % kFramesPerDecision != 0) return;
        auto* pilot = engine::FindFirstObjectByType<game::AutopilotDriver>(true);
        if (!pilot) return;
        engine::DriveInput want = pilot->Decide(*car);
        int pedal = pedals_.Decide(want.throttle - want.brake);
        int wheel = steering_.Decide(want.steer);
        Hold(frame, "UpArrow", KeyCode::UpArrow, pedal > 0, up_);
        Hold(frame, "DownArrow", KeyCode::DownArrow, pedal < 0, down_);
        Hold(frame, "RightArrow", KeyCode::RightArrow, wheel > 0, right_);
        Hold(frame, "LeftArrow", KeyCode::LeftArrow, wheel < 0, left_);
        Hold(frame, "Space", KeyCode::Space, want.handbrake > 0.5f, space_);
    }

  private:
    void Hold(long long frame, const char* name, KeyCode key, bool down, bool& held) {
        if (down == held) return;
        held = down;
        engine::Input::SimulateKey(key, down);
        events.push_back({frame, name, down});
    }
    void Release(long long frame) {
        Hold(frame, "UpArrow", KeyCode::UpArrow, false, up_);
        Hold(frame, "DownArrow", KeyCode::DownArrow, false, down_);
        Hold(frame, "RightArrow", KeyCode::RightArrow, false, right_);
        Hold(frame, "LeftArrow", KeyCode::LeftArrow, false, left_);
        Hold(frame, "Space", KeyCode::Space, false, space_);
    }
    long long started_ = -1;
    Feather pedals_, steering_;
    bool up_ = false, down_ = false, right_ = false, left_ = false, space_ = false;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: velkaro_gold_runs --level track:N --variant SPEED,SHIFT --out FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string level, variant = "1,0", out;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--level")
            level = argv[i + 1];
        else if (a == "--variant")
            variant = argv[i + 1];
        else if (a == "--out")
            out = argv[i + 1];
        else
            return Usage();
    }
    if (level.empty() || out.empty()) return Usage();

    fs::path dir = fs::temp_directory_path() / ("velkaro_gold_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(dir / "opening.script") << kOpening; }
    std::string error;
    auto options =
        app::ParseOptions({"--headless", "--data-dir", dir.string(), "--fixed-dt", "0.02",
                           "--frames", "9000", "--level", level, "--autopilot-variant", variant,
                           "--script", (dir / "opening.script").string(), "--log-level", "error"},
                          error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return Usage();
    }
    KeyDriver driver;
    long long frame = 0;
    app::Run(*options, [&] {
        if (!scenes::play::PlayRun::lastLine().empty()) return true;
        driver.Frame(frame++);
        return false;
    });
    fs::remove_all(dir);
    const std::string& result = scenes::play::PlayRun::lastLine();
    if (result.empty()) {
        std::fprintf(stderr, "%s: the run did not end\n", level.c_str());
        return 1;
    }

    std::ostringstream script;
    script << "# " << result << " (velkaro_gold_runs --level " << level << " --variant " << variant
           << ")\n";
    script << "# A human-like run: arrow keys held and released at tenths of a second. Made by\n"
              "# python3 tools/levels/gold_runs.py, which makes it again after a change.\n";
    script << kOpening;
    for (const KeyEvent& e : driver.events)
        script << e.frame << " key " << e.key << (e.down ? " down" : " up") << "\n";
    script << "+0 log " << result.substr(0, result.find(':')) << ": won\n+30 quit\n";
    std::ofstream(out) << script.str();
    std::printf("%s\n", result.c_str());
    return result.find("won in") != std::string::npos ? 0 : 1;
}
