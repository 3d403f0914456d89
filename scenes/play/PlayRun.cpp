#include "scenes/play/PlayRun.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/profile/UserData.h"
#include "game/session/GameManager.h"
#include "game/session/UIManager.h"

namespace scenes::play {

std::string PlayRun::ResultLine(bool ramp, int levelNumber, bool won, float seconds) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "level %s %d: %s %.1f s", ramp ? "ramp" : "track", levelNumber,
                  won ? "won in" : "lost at", double(seconds));
    return buf;
}

engine::DriveInput PlayRun::CourseDriver(const engine::CarController& car) {
    engine::DriveInput in;
    const engine::Transform& t = car.transform();
    engine::Vec3 forward = t.forward();
    forward.y = 0;
    // Aim a little ahead on the line z = 0.
    engine::Vec3 aim = glm::normalize(engine::Vec3(1, 0, -0.12f * t.position().z));
    float error =
        engine::math::SignedAngle(engine::math::Normalized(forward), aim, engine::math::Up);
    in.steer = engine::math::Clamp(error / 15, -1.0f, 1.0f);
    in.throttle = car.speed() < kCruiseSpeed ? 0.6f : 0.0f;
    return in;
}

void PlayRun::Start() {
    if (!engine::Application::autopilot) return;
    game::GameManager* gm = game::GameManager::Instance.Get();
    if (gm && gm->levelInstance && gm->levelInstance->transform().Find("Autopilot")) return;
    driving_ = true;
    previousReader_ = engine::DesktopDriveInput::Reader();
    engine::DesktopDriveInput::Reader() = [] {
        engine::CarController* car = engine::VehicleSystem::Current().playerCar();
        return car ? CourseDriver(*car) : engine::DriveInput{};
    };
}

void PlayRun::OnDestroy() {
    if (driving_) engine::DesktopDriveInput::Reader() = previousReader_;
}

void PlayRun::Update() {
    if (driving_)
        if (engine::CarController* car = engine::VehicleSystem::Current().playerCar())
            car->autopilot = false;  // the course driver steers instead of the straight one
    Report();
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
    bool lost = ui && ui->IsLoseShown() && !gm->isShowWin;
    bool won = gm->isShowWin && !(ui && ui->IsLoseShown());
    if (!won && !lost) return;
    reported_ = true;
    const game::UserData& user = *game::UserData::current;
    std::string line = ResultLine(
        user.currentModeSelected == game::GameMode::FallBreak, user.currentTrackSelected + 1, won,
        won ? finishedAt_ : engine::Time::realtimeSinceStartup() - gm->timeForLastPlay);
    engine::Log::Info(line);
    if (engine::Application::isHeadless) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

}  // namespace scenes::play
