#pragma once
// Helpers of unattended runs in the play scene: the built-in autopilot drives only while the
// player could, and a headless run prints one line with the level's result.
#include <string>

#include "engine/core/Component.h"

namespace scenes::play {

class PlayRun : public engine::Component {
  public:
    void Update() override;

    // "level track 1: won in 21.4 s", "level ramp 2: lost at 12.0 s".
    static std::string ResultLine(bool ramp, int levelNumber, bool won, float seconds);

  private:
    bool reported_ = false;
    float finishedAt_ = -1;
};

}  // namespace scenes::play
