#include "game/session/WallGlance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using engine::Vec3;

void WallGlance::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
}

void WallGlance::FixedUpdate() {
    // Runs before the step: what the car did before a blow.
    if (!body_) return;
    velocityBefore_ = body_->velocity();
    spinBefore_ = body_->angularVelocity();
}

void WallGlance::OnCollisionEnter(const engine::Collision& c) {
    if (!body_ || c.contacts.empty() || c.rigidbody) return;  // scenery only
    Vec3 n(0);
    for (const engine::ContactPoint& p : c.contacts) n += p.normal;
    if (glm::length(n) < 1e-4f) return;
    n = glm::normalize(n);
    if (std::abs(n.y) > wallSteepness) return;  // the road, not a wall
    n.y = 0;
    n = glm::normalize(n);
    Vec3 v = velocityBefore_;
    float into = -glm::dot(v, n);
    Vec3 along = v + n * into;  // the path with the part into the wall taken out
    along.y = 0;
    float speed = glm::length(along);
    if (into <= 0 || speed < minSpeed) return;
    float angle = glm::degrees(std::atan2(into, speed));
    if (angle > maxAngle) return;  // a crash, not a glance
    ++glances_;
    Vec3 dir = along / speed;
    Vec3 now = body_->velocity();
    // Keep the speed along the wall (what the blow took of it comes back), never push into it.
    Vec3 kept = dir * std::max(glm::dot(now, dir), speed * keep);
    float away = std::max(0.0f, glm::dot(now, n));
    body_->SetVelocity(kept + n * away + Vec3(0, now.y, 0));
    // No spin from the blow; turn the nose to run along the wall instead.
    Vec3 heading = transform().forward();
    heading.y = 0;
    float yaw = 0;
    if (glm::length(heading) > 1e-3f) {
        heading = glm::normalize(heading);
        float sign = glm::dot(heading, dir) >= 0 ? 1.0f : -1.0f;  // backing along a wall too
        Vec3 target = dir * sign;
        float turn = std::atan2(glm::dot(glm::cross(heading, target), Vec3(0, 1, 0)),
                                glm::dot(heading, target));
        yaw = turn / alignTime;
    }
    body_->SetAngularVelocity(Vec3(spinBefore_.x, yaw, spinBefore_.z) * Vec3(0.5f, 1, 0.5f));
}

}  // namespace game
