#pragma once
// A run of a level as its inputs: the car's commands at every fixed step from the level's
// start, kept only where they change, with what the run needs to be played again exactly (the
// level file's hash, the car and its customisation, the build) and what it came to. The poses
// every half second let a ghost follow the run and a replay prove that it went the same way.
//
// The file is JSON (see "Run files" in the README):
//   {"format": "velkaro-run", "version": 2, "build": "0.1.0",
//    "level": {"mode": "track", "number": 3, "file": "track_03.json", "hash": "9c0e..."},
//    "car": {"index": 0, "id": "sedan", "customize": "<stored customisation text>"},
//    "driver": "player", "stepSeconds": 0.02, "steps": 1340, "controlStep": 212,
//    "result": {"outcome": "won", "step": 1330, "seconds": 22.36},
//    "splits": [412, 650, ...],
//    "inputs": [[0, throttle, brake, steer, handbrake, reset], ...],
//    "poses": [[0, x, y, z, qx, qy, qz, qw], [25, ...], ...]}
#include <optional>
#include <string>
#include <vector>

#include "engine/input/DriveInput.h"
#include "engine/math/Math.h"

namespace game {

enum class RunOutcome { Unfinished, Won, Lost };

struct RunPose {
    int step = 0;
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
};

struct RunRecord {
    // 2: the air is flown with the pedals and steering (no separate pitch and roll columns).
    static constexpr int kVersion = 2;
    static constexpr int kPoseEvery = 25;  // steps between poses

    std::string build;
    std::string mode = "track";  // "track" or "ramp"
    int levelNumber = 1;         // one-based
    std::string levelFile;       // the file's name in the levels folder
    std::string levelHash;       // of the file's text
    int carIndex = 0;
    std::string carId;
    std::string customize;  // the car's customisation as stored, empty for its own look
    std::string driver = "player";
    float stepSeconds = 0.02f;
    int controlStep = -1;  // first step the player (or the autopilot) drove
    RunOutcome outcome = RunOutcome::Unfinished;
    int resultStep = -1;      // the landing on the target, or the fall
    std::vector<int> splits;  // step at which each checkpoint was passed

    // Inputs where they change: inputs[i] holds from its step until the next one's.
    struct Change {
        int step = 0;
        engine::DriveInput input;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> inputs;
    std::vector<RunPose> poses;
    int steps = 0;  // steps recorded

    // Seconds from the first driven step to the result (the time the run is known by).
    float resultSeconds() const;
    // The commands of `step` (the last known ones past the end).
    engine::DriveInput InputAt(int step) const;
    void Record(int step, const engine::DriveInput& input);
    // The recorded pose nearest `step` from below, blended towards the next one.
    std::optional<RunPose> PoseAt(float step) const;

    std::string ToText() const;
    // Nothing, and `error` as "<file>: <json-pointer>: <reason>", when the text is no run.
    static std::optional<RunRecord> FromText(const std::string& text, const std::string& file,
                                             std::string& error);
};

// A short stable hash of a text (FNV-1a, 64 bits, as 16 hex digits).
std::string ContentHash(const std::string& text);

}  // namespace game
