#include "game/stunts/StuntTracker.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/session/GameManager.h"
#include "game/session/TrackPlayUIController.h"
#include "game/session/UIManager.h"

namespace game {
namespace {

using engine::Vec3;

// A body in free fall gains gravity's velocity each step and nothing else; more than this off
// it (metres per second squared) and something is holding the car up or knocking it about.
constexpr float kSupported = 4;
// A jump of the car farther than its speed explains is a reset, not a flight.
constexpr float kTeleport = 1.5f;

}  // namespace

TrickTracker::Sample StuntTracker::SampleOf(const engine::CarController& car,
                                            const Vec3& lastVelocity, bool haveLast) {
    TrickTracker::Sample s;
    const engine::Rigidbody& body = car.body();
    s.dt = engine::Time::fixedDeltaTime();
    s.wheels = car.AttachedWheelCount();
    s.wheelsDown = car.GroundedWheelCount();
    engine::Quat toLocal = glm::inverse(body.rotation());
    s.spin = toLocal * body.angularVelocity();
    // The car's own spin sign: + about its side is nose down, which glm's right-handed turn
    // about +x is; + about its length is right side up, likewise.
    Vec3 normal(0);
    for (const engine::CarWheel& w : car.wheels)
        if (w.attached && w.grounded) normal += w.contactNormal;
    Vec3 up = body.rotation() * Vec3(0, 1, 0);
    if (glm::length(normal) > 1e-4f)
        s.tilt =
            glm::degrees(std::acos(glm::clamp(glm::dot(up, glm::normalize(normal)), -1.f, 1.f)));
    if (haveLast && s.dt > 0) {
        Vec3 accel = (body.velocity() - lastVelocity) / s.dt;
        s.bodyTouch = glm::length(accel - engine::Physics::gravity()) > kSupported;
    }
    return s;
}

void StuntTracker::Forget() {
    tracker_.Reset();
    haveLast_ = false;
}

void StuntTracker::FixedUpdate() {
    engine::CarController* car = engine::VehicleSystem::Current().playerCar();
    GameManager* gm = GameManager::Instance.Get();
    UIManager* ui = UIManager::Instance.Get();
    bool counting = car && car->rigidbody() && gm && !gm->isShowWin && !(ui && ui->IsLost()) &&
                    (car->canControl || gm->isGameEnd);
    if (!counting || car_.Get() != car) {
        car_ = engine::Ref<engine::CarController>(car);
        Forget();
        if (!counting) return;
    }
    const engine::Rigidbody& body = car->body();
    Vec3 position = body.position(), velocity = body.velocity();
    float dt = engine::Time::fixedDeltaTime();
    if (haveLast_ && glm::length(position - lastPosition_) >
                         (glm::length(velocity) + glm::length(lastVelocity_)) * dt + kTeleport)
        Forget();
    TrickTracker::Sample s = SampleOf(*car, lastVelocity_, haveLast_);
    lastVelocity_ = velocity;
    lastPosition_ = position;
    haveLast_ = true;
    if (auto jump = tracker_.Step(s)) Scored(*jump);
}

void StuntTracker::Scored(const Jump& jump) {
    if (!jump.clean) {
        engine::Log::Info("Landing: not on the wheels, no tricks");
        return;
    }
    if (jump.tricks.empty()) return;
    std::vector<std::string> lines;
    for (const Trick& t : jump.tricks) {
        lines.push_back(t.Text());
        engine::Log::Info("Trick: " + t.Text());
    }
    if (GameManager* gm = GameManager::Instance.Get()) gm->stuntScore += jump.points();
    if (TrackPlayUIController* h = hud.Get()) h->ShowTrickPopup(lines);
}

}  // namespace game
