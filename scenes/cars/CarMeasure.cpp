/*
 * Puts a catalogue car through two scripted runs on a flat strip, stepping a harness in fixed 0.02
 * s frames and driving through the controller's input fields. The first run gives acceleration,
 * top speed and braking. The second starts afresh on a new track and gives cornering grip; it
 * takes its target speed from the first run's top speed, so the order matters.
 */
#include "scenes/cars/CarMeasure.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "scenes/cars/CarFactory.h"

namespace scenes {

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr float kV100 = 100 / 3.6f;

struct Track {
    // Declared first, so the harness exists before the constructor body creates any object.
    Harness h;
    CarController* car = nullptr;

    explicit Track(const game::CarEntry& entry) {
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0; along z it reaches
        // from -100 to 5900, room for the long straight.
        ground->transform().SetPosition(Vec3(0, -0.5f, 2900));
        ground->AddComponent<BoxCollider>()->size = Vec3(3000, 1, 6000);
        SpawnOptions opts;
        opts.registerAsPlayer = false;
        opts.controllable = false;
        car = SpawnCar(entry, Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0), opts, false);
        Settle();
    }
    // Holds the car on the handbrake for 75 frames (1.5 s), so the drop from the spawn height dies
    // away before anything is timed.
    void Settle() {
        car->input.throttle = car->input.brake = car->input.steer = 0;
        car->input.handbrake = 1;
        for (int i = 0; i < 75; ++i) h.Frame(kStep);
        car->input.handbrake = 0;
    }
    float Speed() const { return car->speed(); }
    Vec3 Position() const { return car->transform().position(); }
};

}  // namespace

game::CarFigures MeasureCar(const game::CarEntry& entry) {
    game::CarFigures f;
    f.measured = true;
    if (!entry.handling.mass) return f;
    {
        // Full throttle from rest: 0-100, then on until the speed stops rising.
        Track t(entry);
        if (!t.car) return f;
        float top = 0, time = 0, lastGain = 0;
        t.car->input.throttle = 1;
        while (time < 60 && time - lastGain < 3) {
            t.h.Frame(kStep);
            time += kStep;
            float v = t.Speed();
            if (f.zeroTo100 == 0 && v >= kV100) f.zeroTo100 = time;
            // Only a gain above 0.05 m/s restarts the 3 s wait, so tiny creeping gains cannot keep
            // the run going to its 60 s limit.
            if (v > top + 0.05f) top = v, lastGain = time;
        }
        f.topSpeedKmh = top * 3.6f;

        // Braking from 100 km/h (or from the top speed, scaled as v squared).
        t.car->input.throttle = 0;
        float from = std::min(top, kV100);
        // Coast back down to the starting speed first.
        t.car->input.brake = 0.3f;
        while (t.Speed() > from + 0.1f && time < 120) t.h.Frame(kStep), time += kStep;
        float v0 = t.Speed();
        Vec3 start = t.Position();
        t.car->input.brake = 1;
        float spent = 0;
        while (t.Speed() > 0.3f && spent < 20) t.h.Frame(kStep), spent += kStep;
        t.car->input.brake = 0;
        float dist = glm::length(t.Position() - start);
        // Distance grows with v squared: 40 m from 25 m/s becomes 40 * 771.6 / 625, about 49.4 m
        // from 100 km/h.
        f.brake100 = v0 > 1 ? dist * (kV100 * kV100) / (v0 * v0) : 0;
    }
    {
        // Cornering: hold 70 km/h (or what the car can) on full lock and read v * yaw rate.
        Track t(entry);
        float target = std::min(70 / 3.6f, f.topSpeedKmh / 3.6f * 0.9f);
        float time = 0, sum = 0;
        int samples = 0;
        while (time < 14) {
            float v = t.Speed();
            t.car->input.throttle = v < target ? 1.0f : 0.0f;
            t.car->input.steer = time > 6 ? 1.0f : 0.0f;
            t.h.Frame(kStep);
            time += kStep;
            // Steering begins after 6 s and sampling after 10 s, which leaves the turn 4 s to
            // become steady.
            if (time > 10) {
                Vec3 vel = t.car->body().velocity();
                float yawRate = t.car->body().angularVelocity().y;
                sum += std::abs(glm::length(Vec3(vel.x, 0, vel.z)) * yawRate);
                ++samples;
            }
        }
        f.lateralG = samples ? sum / samples / engine::math::Gravity : 0;
    }
    return f;
}

}  // namespace scenes
