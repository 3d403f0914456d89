#pragma once
// Records the player car's run in the play scene: every fixed step's commands from the car's
// first step, a pose every half second, the step at which the player first drove and the step
// of the result (the landing on the target or the fall). The result is kept as the level's
// last run and, when it is the best of its level and car, as that. While a run is played back
// it drives the car from the run instead and records the playback beside it.
//
// It must be made before the car is spawned: its fixed step runs before the car's, so it
// takes hold of a new car before that car's first step.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/replay/RunRecord.h"

namespace engine {
class CarController;
}

namespace game {

class AutopilotDriver;
class ReplayDriver;

class RunRecorder : public engine::Component {
  public:
    static inline engine::Ref<RunRecorder> Instance;
    // Checkpoints split the course's route into this many equal stretches.
    static constexpr int kStretches = 6;
    bool keepRuns = true;  // write the result to the runs folder (not for a playback)

    const RunRecord& run() const { return run_; }
    // Steps the car has taken so far.
    int step() const { return step_; }
    bool finished() const { return run_.outcome != RunOutcome::Unfinished; }
    // The run's clock: 0 until the car can be driven, then the fixed steps since, stopping at
    // the result (the same clock as the result's time).
    float elapsedSeconds() const;
    // Told once when the run reaches its result.
    std::function<void(const RunRecord&)> onResult;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

  private:
    void Follow(engine::CarController& car);
    void Begin(engine::CarController& car);
    void Take(const engine::CarController& car, const engine::DriveInput& input);
    void Finish(RunOutcome outcome);
    void TakeSplits(const engine::CarController& car);

    engine::Ref<engine::CarController> car_;
    engine::Ref<ReplayDriver> replayDriver_;
    RunRecord run_;
    int step_ = 0;
    std::vector<float> checkpoints_;  // distances along the course's route
    bool checkpointsKnown_ = false;
    engine::Ref<AutopilotDriver> pilot_;  // the level's route and its progress measure
};

}  // namespace game
