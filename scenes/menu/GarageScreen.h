#pragma once
// The garage of the menu scene, built in code: the showroom with its turntable, the preview
// cars (GarageController), the orbit camera rig (GarageCameraController -> pivot -> "Main
// Camera") and the garage screen: car name, four stat bars, the roster strip of tiles, Play,
// Ready, Back and the unlock buttons.
//
// The menu scene calls BuildGarage once while it builds, then binds the returned buttons to
// its own flow (Play -> OnClickPlayGame, Ready -> OnClickReady, Back -> home) and wires the
// garage's openOfferCash / refreshCashUI hooks to its balances and offer popup.
#include "engine/math/Math.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class CarCatalog;
class GarageCameraController;
class GarageController;
}  // namespace game

namespace scenes {

namespace menu {
class ShowcaseFraming;
}

struct GarageOptions {
    // The canvas the screen goes under; null builds a canvas of its own.
    engine::Transform* canvas = nullptr;
    // Where the shown car stands (the orbit centre is a little above it).
    engine::Vec3 showroom{0, 0, 0};
    // Tile pictures rendered from the cars (skipped headless).
    bool thumbnails = true;
};

struct GarageParts {
    game::GarageController* garage = nullptr;
    game::GarageCameraController* orbit = nullptr;
    engine::Camera* camera = nullptr;      // under the rig's pivot, tagged MainCamera
    engine::GameObject* screen = nullptr;  // the garage screen's root (active)
    engine::Button* buttonPlay = nullptr;
    engine::Button* buttonReady = nullptr;
    engine::Button* buttonBack = nullptr;
    engine::GameObject* showroom = nullptr;
    menu::ShowcaseFraming* framing = nullptr;  // on the camera: the car clear of the panels
};

// Camera poses of the showroom: pivot offset and (pitch, yaw).
inline const engine::Vec3 kGarageCameraOffset{0.0f, 0.1f, -8.8f};
inline constexpr float kGaragePitch = 12;
inline constexpr float kGarageYaw = 215;

GarageParts BuildGarage(const game::CarCatalog& catalog, const GarageOptions& options = {});

}  // namespace scenes
