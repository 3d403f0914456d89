#include "scenes/play/PlayRun.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "game/profile/UserData.h"
#include "game/replay/RunRecorder.h"
#include "game/session/GameManager.h"
#include "game/session/UIManager.h"

namespace scenes::play {

std::string PlayRun::ResultLine(bool ramp, int levelNumber, bool won, float seconds) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "level %s %d: %s %.1f s", ramp ? "ramp" : "track", levelNumber,
                  won ? "won in" : "lost at", double(seconds));
    return buf;
}

void PlayRun::Report() {
    if (reported_) return;
    game::GameManager* gm = game::GameManager::Instance.Get();
    game::UIManager* ui = game::UIManager::Instance.Get();
    if (!gm || !game::UserData::current) return;
    // A win counts from the landing; it is reported once the level-complete screen is open,
    // since a car that falls off before that still loses.
    if (gm->isGameEnd && finishedAt_ < 0)
        finishedAt_ = engine::Time::realtimeSinceStartup() - gm->timeForLastPlay;
    // The recorder counts the run in fixed steps from the first driven one, which is the same
    // whatever the frame rate and in a playback of the run.
    const game::RunRecorder* recorder = game::RunRecorder::Instance.Get();
    bool counted = recorder && recorder->finished();
    bool lost = ui && ui->IsLost() && !gm->isShowWin;
    bool won = gm->isShowWin && !(ui && ui->IsLost());
    if (!won && !lost) return;
    reported_ = true;
    const game::UserData& user = *game::UserData::current;
    std::string line = ResultLine(
        user.currentModeSelected == game::GameMode::FallBreak, user.currentTrackSelected + 1, won,
        counted ? recorder->run().resultSeconds()
        : won   ? finishedAt_
                : engine::Time::realtimeSinceStartup() - gm->timeForLastPlay);
    lastLine_ = line;
    engine::Log::Info(line);
    if (engine::Application::isHeadless) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

}  // namespace scenes::play
