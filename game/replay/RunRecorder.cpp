/*
 * Follows the player's car and turns its commands into a run. FixedUpdate notices a new car and
 * passes it to Follow, which starts an empty record and hooks the car's command callback. From
 * then on Take runs on each callback: it looks for a result, records the step and advances
 * `step_`, the clock that the inputs, poses, splits and result share. Finish completes the record
 * and hands it to the files, the playback state and the listeners.
 */
#include "game/replay/RunRecorder.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/customize/CarCustomizeStore.h"
#include "game/menu/CarCatalog.h"
#include "game/profile/UserData.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayDriver.h"
#include "game/replay/RunFiles.h"
#include "game/session/AutopilotDriver.h"
#include "game/session/GameManager.h"
#include "game/session/TrackLevel.h"
#include "game/session/UIManager.h"

namespace game {

void RunRecorder::Awake() {
    Instance = this;
}

void RunRecorder::OnDestroy() {
    // Another recorder may have taken the place in its own Awake, and that one must stay.
    if (Instance.Get() == this) Instance = nullptr;
    if (engine::CarController* car = car_.Get()) car->onCommands = nullptr;
}

void RunRecorder::FixedUpdate() {
    engine::CarController* car = engine::VehicleSystem::Current().playerCar();
    if (!car) return;
    // Follow stores the car, so this happens once for each new car and not at every step.
    if (car != car_.Get()) Follow(*car);
    // Whoever the game hands the car to, a playback keeps driving it.
    if (replayDriver_) car->driver = replayDriver_.Get();
}

float RunRecorder::elapsedSeconds() const {
    if (finished()) return run_.resultSeconds();
    if (run_.controlStep < 0) return 0;
    // With control at step 212, step 712 reads 500 * 0.02 = 10 seconds.
    return float(step_ - run_.controlStep) * run_.stepSeconds;
}

void RunRecorder::Follow(engine::CarController& car) {
    car_ = &car;
    // Comes before the hook, so that the first Take finds an empty record and step 0.
    Begin(car);
    engine::Ref<RunRecorder> self(this);
    car.onCommands = [self](const engine::CarController& c, const engine::DriveInput& input) {
        if (RunRecorder* r = self.Get()) r->Take(c, input);
    };
    if (const RunRecord* played = Replay::run()) {
        // A playback must not replace the level's last or best run on disk.
        keepRuns = false;
        auto* driver = car.gameObject().AddComponent<ReplayDriver>();
        // The driver borrows the run that Replay holds and makes no copy.
        driver->run = played;
        replayDriver_ = driver;
        car.driver = driver;
    }
}

void RunRecorder::Begin(engine::CarController&) {
    run_ = RunRecord{};
    step_ = 0;
    checkpointsKnown_ = false;
    checkpoints_.clear();
    run_.build = engine::Application::version;
    run_.driver = engine::Application::autopilot ? "autopilot" : "player";
    run_.stepSeconds = engine::Time::fixedDeltaTime();
    if (const UserData* user = UserData::current.get()) {
        run_.mode = user->currentModeSelected == GameMode::FallBreak ? "ramp" : "track";
        run_.levelNumber = user->currentTrackSelected + 1;
    }
    std::string path = RunFiles::LevelPath(run_.mode, run_.levelNumber);
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    run_.levelFile = path.substr(path.find_last_of('/') + 1);
    run_.levelHash = RunFiles::LevelHash(path);
    if (GameManager* gm = GameManager::Instance.Get()) run_.carIndex = gm->selectedVehicleIndex;
    const auto& cars = CarCatalog::Game().cars;
    // An index outside the catalogue leaves the car's id and customisation empty.
    if (run_.carIndex >= 0 && run_.carIndex < int(cars.size())) {
        run_.carId = cars[run_.carIndex].id;
        if (const RunRecord* played = Replay::run())
            run_.customize = played->customize;
        else if (auto stored = engine::Prefs::Get(CarCustomizeStore::Key(run_.carId)))
            if (const std::string* text = std::get_if<std::string>(&*stored))
                run_.customize = *text;  // as stored: the playback reads it the same way
    }
}

void RunRecorder::Take(const engine::CarController& car, const engine::DriveInput& input) {
    if (!finished()) {
        // The result of the last step, seen before this one moves anything.
        GameManager* gm = GameManager::Instance.Get();
        UIManager* ui = UIManager::Instance.Get();
        // The win is tested first, so a step that shows both counts as won.
        if (gm && gm->isGameEnd)
            Finish(RunOutcome::Won);
        else if (ui && ui->IsLost())
            Finish(RunOutcome::Lost);
    }
    // Set once, at the first step with control; until then the clock stays at 0 and no splits are
    // taken.
    if (run_.controlStep < 0 && car.canControl) run_.controlStep = step_;
    // Asked again because Finish may just have run. A result seen at step 1330 leaves commands for
    // steps 0 to 1329, and `steps` at 1330.
    if (!finished()) {
        run_.Record(step_, input);
        TakeSplits(car);
        if (step_ % RunRecord::kPoseEvery == 0 && car.rigidbody())
            run_.poses.push_back({step_, car.body().position(), car.body().rotation()});
    }
    ++step_;
}

// The step at which the car first gets past each checkpoint along the level's route.
void RunRecorder::TakeSplits(const engine::CarController& car) {
    // Looked up once per run, as Begin clears the flag. A route 600 long gets five checkpoints, at
    // 100, 200, 300, 400 and 500.
    if (!checkpointsKnown_) {
        checkpointsKnown_ = true;
        pilot_ = engine::FindFirstObjectByType<AutopilotDriver>(true);
        if (AutopilotDriver* pilot = pilot_.Get())
            if (engine::Spline* route = pilot->route.Get())
                for (int k = 1; k < kStretches; ++k)
                    checkpoints_.push_back(route->length() * float(k) / kStretches);
    }
    AutopilotDriver* pilot = pilot_.Get();
    // The size check also guards the index below, where the number of splits so far picks the next
    // checkpoint. At most one is taken per step.
    if (!pilot || run_.controlStep < 0 || run_.splits.size() >= checkpoints_.size()) return;
    if (pilot->Progress(car.transform().position()) >= checkpoints_[run_.splits.size()])
        run_.splits.push_back(step_);
}

void RunRecorder::Finish(RunOutcome outcome) {
    // From here finished() is true, which keeps Take from finishing the run a second time.
    run_.outcome = outcome;
    run_.resultStep = step_;
    // The pose at the result closes the path, so a ghost arrives where the run did.
    if (engine::CarController* car = car_.Get();
        car && car->rigidbody() && (run_.poses.empty() || run_.poses.back().step < step_))
        run_.poses.push_back({step_, car->body().position(), car->body().rotation()});
    // When the intro hands over control depends on the frames it was shown in; a playback
    // counts its time from where the run's driving began.
    if (const RunRecord* played = Replay::run()) run_.controlStep = played->controlStep;
    // The record must be complete by now: the lines below copy it out, and its time depends on the
    // control step set above.
    run_.steps = step_;
    // Stored before onFinished is called, so a listener can already compare the playback with the
    // run.
    if (Replay::active()) Replay::playback() = run_;
    if (keepRuns && !engine::Application::dataPath.empty()) RunFiles::Keep(run_);
    if (onResult) onResult(run_);
    if (Replay::active() && Replay::onFinished) Replay::onFinished(run_);
}

}  // namespace game
