#include "game/effects/CameraKick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game::effects {

void CameraKick::Shake(float strength) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (strength <= 0) return;
    ++shakes_;
    shake_ = std::max(shake_, strength);
}

void CameraKick::TakeBack() {
    transform().SetLocalPosition(transform().localPosition() - offset_);
    offset_ = engine::Vec3(0);
    if (auto* cam = gameObject().GetComponent<engine::Camera>()) cam->fieldOfView -= fovAdded_;
    fovAdded_ = 0;
}

void CameraKick::LateUpdate() {
    TakeBack();
    float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // paused: the view holds still
    // The shake: a few decaying wobbles on the camera's own axes, not a random jitter, so that
    // a frozen frame never shows it torn.
    shake_ = std::max(0.0f, shake_ - dt / shakeTime);
    phase_ += dt;
    if (shake_ > 0) {
        float a = shake_ * shake_ * maxShake;
        engine::Vec3 o(std::sin(phase_ * 47.0f) * a, std::sin(phase_ * 61.0f + 1.3f) * a * 0.8f, 0);
        offset_ = o;
        transform().SetLocalPosition(transform().localPosition() + offset_);
    }
    float want = std::clamp(speedShare_, 0.0f, 1.0f) * maxFovKick;
    fovKick_ += (want - fovKick_) * std::min(1.0f, dt * 3);
    if (auto* cam = gameObject().GetComponent<engine::Camera>()) {
        fovAdded_ = fovKick_;
        cam->fieldOfView += fovAdded_;
    }
}

void CameraKick::OnDisable() {
    TakeBack();
}

}  // namespace game::effects
