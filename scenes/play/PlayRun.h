#pragma once
// The result of an unattended run in the play scene: a headless run prints one line when the
// level ends. (With --autopilot the level's own driver, "Autopilot" under its root, drives.)
#include <string>

#include "engine/core/Component.h"

namespace scenes::play {

class PlayRun : public engine::Component {
  public:
    void Update() override { Report(); }

    // "level track 1: won in 21.4 s", "level ramp 2: lost at 12.0 s".
    static std::string ResultLine(bool ramp, int levelNumber, bool won, float seconds);
    // The last result line reported in this process ("" before any).
    static const std::string& lastLine() { return lastLine_; }
    static void ClearLastLine() { lastLine_.clear(); }

  private:
    void Report();
    static inline std::string lastLine_;
    bool reported_ = false;
    float finishedAt_ = -1;
};

}  // namespace scenes::play
