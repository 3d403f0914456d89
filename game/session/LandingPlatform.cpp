/*
 * Plays and stops the landing effects as a group, and derives a camera point from the contact
 * body's velocity at the moment of the call, storing nothing between calls.
 */
#include "game/session/LandingPlatform.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void LandingPlatform::PlayVFX() {
    for (auto& fx : particleFXs)
        if (fx) fx->Play();
}

void LandingPlatform::StopVFX() {
    for (auto& fx : particleFXs)
        if (fx) fx->Stop();
}

engine::Vec3 LandingPlatform::GetCameraViewPosition() const {
    const engine::Vec3 platform = transform().position();
    engine::Vec3 d(0, 0, 1);
    if (contactRigidbody) {
        engine::Vec3 v = contactRigidbody->velocity();
        v.y = 0;
        // A missing body, or one at rest or moving straight down, leaves d at +Z, as normalizing a
        // zero vector would give NaN.
        if (glm::length(v) > 1e-4f) d = glm::normalize(v);
    }
    engine::Vec3 s = glm::cross(d, engine::Vec3(0, 1, 0));
    if (glm::dot(platform, s) > 0) s = -s;
    engine::Vec3 candidate = d * 6.0f + s * 6.0f;
    if (glm::distance(candidate, platform) > 28) {
        engine::Vec3 toward = platform;
        float len = glm::length(toward);
        candidate = len > 1e-4f ? toward / len * 6.0f : engine::Vec3(0);
    }
    candidate.y = platform.y + 4;
    return candidate;
}

}  // namespace game
