/*
 * Turns the car's motion into particles, skid marks and camera movement. Physics steps handle
 * sliding, scraping and touching down; frame updates handle the water crossing and the speed
 * effects, which depend on the camera. Collision callbacks keep a list of current touches for the
 * scrape step to read. Continuous effects add rate times time to a carry, emit its whole part and
 * keep the fraction, so the rate holds at different step lengths.
 */
#include "game/effects/CarFx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/CarController.h"
#include "game/effects/CameraKick.h"
#include "game/effects/SkidMarks.h"

namespace game::effects {

using engine::Vec3;

namespace {
// Where x lies between the two ends, as 0 to 1 and clamped outside; the ends must differ or it
// divides by zero. Ramp(7, 3, 11) gives 0.5.
float Ramp(float x, float from, float to) {
    return engine::math::Clamp01((x - from) / (to - from));
}
}  // namespace

void CarFx::Awake() {
    car_ = gameObject().GetComponent<engine::CarController>();
    engine::GameObject* fx = engine::GameObject::Create("CarFx", &transform());
    fx->layer = gameObject().layer;
    smoke_ = CreateEmitter(Effect::TyreSmoke, &fx->transform());
    sparks_ = CreateEmitter(Effect::ScrapeSparks, &fx->transform());
    dust_ = CreateEmitter(Effect::LandingDust, &fx->transform());
    bottomSparks_ = CreateEmitter(Effect::LandingSparks, &fx->transform());
    splash_ = CreateEmitter(Effect::Splash, &fx->transform());
    spray_ = CreateEmitter(Effect::Spray, &fx->transform());
    motes_ = CreateEmitter(Effect::SpeedLines, &fx->transform());
    // The marks stay on the road where they were made, so they live outside the car.
    skidMarks = engine::GameObject::Create("SkidMarks")->AddComponent<SkidMarks>();
    // Recorded after CreateEmitter has applied this level, so Reconfigure acts only on a later
    // change.
    level_ = engine::QualitySettings::GetQualityLevel();
}

// The marks object has no parent, so it would outlive the car if it were not destroyed here.
void CarFx::OnDestroy() {
    if (skidMarks) engine::Destroy(&skidMarks->gameObject());
}

void CarFx::Reconfigure() {
    int level = engine::QualitySettings::GetQualityLevel();
    if (level == level_) return;
    level_ = level;
    const std::pair<engine::Ref<engine::ParticleSystem>*, Effect> all[] = {
        {&smoke_, Effect::TyreSmoke},  {&sparks_, Effect::ScrapeSparks},
        {&dust_, Effect::LandingDust}, {&bottomSparks_, Effect::LandingSparks},
        {&splash_, Effect::Splash},    {&spray_, Effect::Spray},
        {&motes_, Effect::SpeedLines}};
    for (auto& [ps, effect] : all)
        if (*ps) Configure(**ps, effect);
}

void CarFx::FixedUpdate() {
    engine::CarController* car = car_.Get();
    if (!car || !car->rigidbody()) return;
    float dt = engine::Time::fixedDeltaTime();
    Slides(dt);
    Scrapes(dt);
    Landing(dt);
}

void CarFx::Slides(float dt) {
    engine::CarController& car = *car_;
    if (smokeCarry_.size() < car.wheels.size()) smokeCarry_.resize(car.wheels.size(), 0);
    const float perSecond = float(FormOf(Effect::TyreSmoke).count);
    for (size_t i = 0; i < car.wheels.size(); ++i) {
        const engine::CarWheel& w = car.wheels[i];
        // A wheel that is detached or in the air counts as not slipping, which ends its strip and
        // clears its smoke carry below.
        float slip = w.attached && w.grounded ? std::abs(w.slip) : 0;
        if (slip < slideSlip) {
            if (skidMarks) skidMarks->End(int(i));
            smokeCarry_[i] = 0;
            continue;
        }
        float s = Ramp(slip, slideSlip, slideSlip + 8);
        if (skidMarks) skidMarks->Add(int(i), w.contactPoint, w.contactNormal, 0.5f + 0.5f * s);
        // At a slip of 7 with slideSlip 3, s is 0.5: 60 puffs a second become 60 * 0.65 = 39, so a
        // 0.02 s step adds 0.78 and the first puff comes on the second step.
        smokeCarry_[i] += perSecond * (0.3f + 0.7f * s) * dt;
        if (smokeCarry_[i] >= 1 && smoke_) {
            int n = int(smokeCarry_[i]);
            smokeCarry_[i] -= float(n);
            EmitAt(*smoke_, w.contactPoint + w.contactNormal * 0.15f, w.contactNormal, n);
            smokePuffs += n;
        }
    }
}

void CarFx::Scrapes(float dt) {
    std::erase_if(touches_, [](const Touch& t) { return !t.other; });
    if (touches_.empty() || !sparks_) {
        sparkCarry_ = 0;
        return;
    }
    engine::Rigidbody& body = car_->body();
    const float perSecond = float(FormOf(Effect::ScrapeSparks).count);
    // The touches feed one shared carry, so two walls scraped at once throw sparks at their summed
    // rate.
    for (const Touch& t : touches_) {
        Vec3 at = transform().TransformPoint(t.localPoint);
        Vec3 v = body.GetPointVelocity(at);
        // Takes out the part of the velocity into or away from the wall, leaving the sliding
        // motion at that point.
        Vec3 along = v - t.normal * glm::dot(v, t.normal);
        float speed = glm::length(along);
        if (speed < scrapeSpeed) continue;
        sparkCarry_ += perSecond * (0.4f + 0.6f * Ramp(speed, scrapeSpeed, 30)) * dt;
        if (sparkCarry_ < 1) continue;
        int n = int(sparkCarry_);
        sparkCarry_ -= float(n);
        // Flung back along the wall and up, a little off it, carried on with a part of the
        // car's own speed: the car outruns them, so they stream back past the chase camera.
        Vec3 axis = t.normal * 0.25f + Vec3(0, 0.5f, 0) - along / speed * 0.8f;
        EmitAt(*sparks_, at, axis, n, along * 0.35f);
        scrapeSparks += n;
    }
}

void CarFx::Landing(float dt) {
    engine::CarController& car = *car_;
    float vy = car.body().velocity().y;
    if (!car.AnyWheelGrounded()) {
        airTime_ += dt;
        // Keeps the fastest fall of the flight, since the impact may already have slowed the body
        // by the step that first finds a wheel grounded. Rising gives a negative value, which max
        // ignores.
        fallSpeed_ = std::max(fallSpeed_, -vy);
        return;
    }
    // Both limits must be met: a short hop or a long gentle float raises nothing. The counters
    // restart on every grounded step, so separate hops do not add up.
    bool landed = airTime_ >= landingAirTime && fallSpeed_ >= hardLanding;
    float fall = fallSpeed_;
    airTime_ = 0;
    fallSpeed_ = 0;
    if (!landed) return;
    ++landings;
    float s = Ramp(fall, hardLanding, 20);
    // A fall of 13 with hardLanding 6 gives s = 0.5, so a count of 50 becomes about 35 and each
    // grounded wheel gets 35 / 4 + 1 = 9; the + 1 keeps a wheel from getting none.
    int dust = int(float(FormOf(Effect::LandingDust).count) * (0.4f + 0.6f * s));
    for (const engine::CarWheel& w : car.wheels)
        if (w.attached && w.grounded && dust_)
            EmitAt(*dust_, w.contactPoint + w.contactNormal * 0.1f, w.contactNormal, dust / 4 + 1);
    if (fall >= bottomingLanding && bottomSparks_) {
        Vec3 under = transform().position() + transform().up() * 0.1f;
        Vec3 v = car.body().velocity();
        EmitAt(*bottomSparks_, under, transform().up(), FormOf(Effect::LandingSparks).count,
               Vec3(v.x, 0, v.z) * 0.5f);
    }
    if (camera) camera->Shake(0.35f + 0.65f * s);
}

void CarFx::Sea() {
    // Fires only on the change from above to below; staying under does nothing, and coming up arms
    // it again.
    bool under = transform().position().y < seaLevel;
    if (under && !underwater_) {
        ++splashes;
        Vec3 p = transform().position();
        Vec3 at(p.x, seaLevel, p.z);
        if (splash_) EmitAt(*splash_, at, Vec3(0, 1, 0), FormOf(Effect::Splash).count);
        if (spray_)
            EmitAt(*spray_, at + Vec3(0, 0.2f, 0), Vec3(0, 1, 0), FormOf(Effect::Spray).count);
        if (camera) camera->Shake(0.3f);
    }
    underwater_ = under;
}

void CarFx::Speed() {
    if (!camera) return;
    engine::CarController& car = *car_;
    // The floor of 1 keeps the ramp's two ends apart when topSpeed is zero or less.
    float top = std::max(car.tuning().topSpeed, 1.0f);
    float speed = glm::length(car.body().velocity());
    float share = Ramp(speed, 0.7f * top, 0.98f * top);
    camera->SetSpeedShare(share);
    // Lines of air rushing past, while the camera rides along with the car (not when it has
    // stopped to watch it, or in a replay's view).
    const engine::Transform& eye = camera->transform();
    const float dt = engine::Time::deltaTime();
    bool riding = false;
    if (eyeKnown_ && dt > 0 && speed > 0.1f) {
        Vec3 eyeVelocity = (eye.position() - lastEye_) / dt;
        // Measures how much of the car's velocity the eye shares: against speed squared, a still
        // camera scores 0 and one keeping pace scores 1, and above 0.6 counts as riding.
        riding = glm::dot(eyeVelocity, car.body().velocity()) > 0.6f * speed * speed;
    }
    // Skipped while time stands still. The first sample only sets the reference, as there is no
    // earlier position to measure from.
    if (dt > 0) lastEye_ = eye.position(), eyeKnown_ = true;
    // They are for speed along the way, not for a fall.
    Vec3 v = car.body().velocity();
    float along = Ramp(glm::length(Vec3(v.x, 0, v.z)), 0.7f * top, 0.98f * top);
    const int perSecond = FormOf(Effect::SpeedLines).count;
    if (along <= 0 || perSecond <= 0 || !motes_ || !riding) {
        moteCarry_ = 0;
        return;
    }
    // Emitted one at a time, so the level's share is taken here.
    moteCarry_ += float(perSecond) * engine::ParticleSystem::QualityScale() * along * dt;
    if (moteCarry_ < 1) return;
    int n = int(moteCarry_);
    moteCarry_ -= float(n);
    // On a ring around the way ahead, clear of the car, blown back along it.
    Vec3 ahead = glm::normalize(car.body().velocity());
    // Crossed with the world's up, or with X when the way is nearly vertical, where the first
    // product would shrink toward zero and could not be normalised.
    Vec3 side =
        glm::normalize(glm::cross(ahead, std::abs(ahead.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    Vec3 lift = glm::cross(side, ahead);
    for (int i = 0; i < n; ++i) {
        // Beside and above the way: below it they would only pass under the road.
        float a = (1.4f * MoteRand() - 0.2f) * engine::math::Pi, r = 2.5f + 4.5f * MoteRand();
        // The angle runs from -36 to 216 degrees, leaving out the arc below; streaks start 6 to 20
        // ahead of the eye and 2.5 to 7 out from that line.
        Vec3 at = eye.position() + ahead * (6 + 14 * MoteRand()) +
                  (side * std::cos(a) + lift * std::sin(a)) * r;
        EmitAt(*motes_, at, ahead, 1, -ahead * (0.6f * speed));
        ++speedLines;
    }
}

// A xorshift step: the state must start nonzero, or it stays at zero. The low 24 bits divided by
// their maximum give 0 to 1, both ends included.
float CarFx::MoteRand() {
    // Its own sequence: the game's random numbers stay untouched.
    moteSeed_ ^= moteSeed_ << 13;
    moteSeed_ ^= moteSeed_ >> 17;
    moteSeed_ ^= moteSeed_ << 5;
    return float(moteSeed_ & 0xFFFFFF) / float(0xFFFFFF);
}

void CarFx::Update() {
    engine::CarController* car = car_.Get();
    if (!car || !car->rigidbody()) return;
    Reconfigure();
    Sea();
    Speed();
}

void CarFx::OnCollisionEnter(const engine::Collision& c) {
    if (c.contacts.empty() || !c.collider || c.collider->isTrigger()) return;
    const engine::ContactPoint& p = c.contacts[0];
    for (Touch& t : touches_)
        if (t.other.Get() == c.collider) {
            // A collider already listed is refreshed, not added twice, so it has one entry for
            // Scrapes to read and OnCollisionExit to erase.
            t.localPoint = transform().InverseTransformPoint(p.point);
            t.normal = p.normal;
            return;
        }
    touches_.push_back({c.collider, transform().InverseTransformPoint(p.point), p.normal});
    // Striking a wall along its face throws a shower at once: a glancing touch may be over
    // before the scrape has run long enough to show.
    if (!sparks_ || !car_ || !car_->rigidbody() || std::abs(p.normal.y) > 0.5f) return;
    Vec3 v = car_->body().GetPointVelocity(p.point);
    Vec3 along = v - p.normal * glm::dot(v, p.normal);
    float speed = glm::length(along);
    if (speed < scrapeSpeed) return;
    int n = std::max(1, FormOf(Effect::ScrapeSparks).count / 6);
    Vec3 axis = p.normal * 0.25f + Vec3(0, 0.5f, 0) - along / speed * 0.8f;
    EmitAt(*sparks_, p.point, axis, n, along * 0.35f);
    scrapeSparks += n;
}

void CarFx::OnCollisionExit(const engine::Collision& c) {
    std::erase_if(touches_, [&](const Touch& t) { return t.other.Get() == c.collider; });
}

}  // namespace game::effects
