/*
 * Each frame finds the player's car, makes sure it carries a CarFx wired to the main camera's kick
 * and the sea's height, then watches the game manager for a win. The wiring is retried in Update
 * because car, camera and level can turn up at different times. A win starts a clock, and the
 * fireworks go up once when it reaches the delay.
 */
#include "game/effects/PlayEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/effects/CameraKick.h"
#include "game/effects/CarFx.h"
#include "game/effects/WinFireworks.h"
#include "game/session/GameManager.h"
#include "game/session/LandingPlatform.h"
#include "game/session/TrackLevel.h"

namespace game::effects {

bool PlayEffects::enabled = true;

void PlayEffects::Awake() {
    if (!enabled) return;
    engine::GameObject* show = engine::GameObject::Create("WinFireworks", &transform());
    fireworks_ = show->AddComponent<WinFireworks>();
}

CarFx* PlayEffects::carFx() const {
    return car_ ? car_->GetComponent<CarFx>() : nullptr;
}

void PlayEffects::FollowPlayerCar() {
    engine::GameObject* car = engine::VehicleSystem::Current().playerObject();
    if (!car) return;
    CarFx* fx = car->GetComponent<CarFx>();
    if (!fx) fx = car->AddComponent<CarFx>();
    if (car != car_.Get()) {
        car_ = car;
        // Another car has its own CarFx, so the sea's height must be handed over again.
        seaKnown_ = false;
    }
    if (!kick_)
        if (engine::Camera* cam = engine::Camera::main()) {
            kick_ = cam->gameObject().GetComponent<CameraKick>();
            if (!kick_) kick_ = cam->gameObject().AddComponent<CameraKick>();
        }
    fx->camera = kick_;
    // The level may finish building after the car is placed.
    if (!seaKnown_)
        if (auto* level = engine::FindFirstObjectByType<TrackLevel>(); level && level->ocean) {
            // Until an ocean is found the search repeats each frame, and the default height, far
            // below, keeps the splash from firing.
            fx->seaLevel = level->ocean->position().y;
            // The chase camera holds on the splash of a car that drops in.
            if (auto* chase = engine::FindFirstObjectByType<ChaseCameraController>())
                chase->holdBelow = fx->seaLevel;
            seaKnown_ = true;
        }
}

void PlayEffects::Update() {
    if (!enabled) return;
    FollowPlayerCar();
    GameManager* gm = GameManager::Instance.Get();
    bool won = gm && gm->isGameEnd;
    if (!won) {
        // Negative means no win yet: the first won frame sets 0 and later ones add their time
        // until the sum reaches fireworksDelay.
        wonFor_ = -1;
    } else if (wonFor_ < 0) {
        wonFor_ = 0;
    } else {
        wonFor_ += engine::Time::deltaTime();
    }
    // The show goes up as the camera pulls back from the car, so it opens in front of it.
    bool launch = won && wonFor_ >= fireworksDelay && !wonShown_;
    if (launch && fireworks_) {
        engine::Vec3 centre = car_ ? car_->transform().position() : engine::Vec3(0);
        float radius = 8;
        if (auto* level = engine::FindFirstObjectByType<TrackLevel>();
            level && level->landingPlatform) {
            centre = level->landingPlatform->transform().position();
            radius = 10;
        }
        fireworks_->Launch(centre, radius);
    }
    // Stays set while the win lasts, so the show is launched once, and clears when the win does,
    // so a later one gets its own.
    wonShown_ = won && (wonShown_ || launch);
}

}  // namespace game::effects
