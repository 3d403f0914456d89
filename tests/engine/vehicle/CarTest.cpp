/*
 * Drives whole cars through the physics and checks behaviour rather than exact figures, except
 * where two runs must match. A typical case lays the ground, spawns a car, writes its input, steps
 * time with Seconds and reads back speed, position, wheels or effects. Input stays in force until
 * it is changed, so the cases move from one phase to the next by rewriting it. Where a case
 * compares several cars, each is destroyed before the next is spawned.
 */
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/vehicle/DetachablePart.h"
#include "tests/engine/vehicle/CarFixture.h"

namespace engine::testing {
namespace {

using CarDriving = CarFixture;

TEST_F(CarDriving, SettlesOnItsWheels) {
    Ground();
    CarController* car = SpawnCar();
    Seconds(2);
    EXPECT_EQ(car->GroundedWheelCount(), 4);
    // The height of the car's up axis is the cosine of its tilt, so 0.999 allows about 2.5
    // degrees.
    EXPECT_GT((car->transform().rotation() * Vec3(0, 1, 0)).y, 0.999f);
    EXPECT_LT(glm::length(car->body().velocity()), 0.05f);
    for (const CarWheel& w : car->wheels) EXPECT_NEAR(w.compression, 0.4f, 0.1f);
}

TEST_F(CarDriving, TopSpeedRisesWithTheSpeedStat) {
    Ground();
    float previous = 0;
    for (int stat : {0, 50, 100}) {
        // Each stat gets its own lane, at x 0, 10 and 20; the drift check below subtracts the same
        // offset.
        CarController* car = SpawnCar({.speed = stat}, Vec3(stat * 0.2f, 0.6f, 0));
        car->input.throttle = 1;
        Seconds(40);
        float top = car->speed();
        EXPECT_GT(top, previous + 5) << stat;
        EXPECT_NEAR(top, car->tuning().topSpeed, car->tuning().topSpeed * 0.12f) << stat;
        EXPECT_LT(std::abs(car->transform().position().x - stat * 0.2f), 1.0f) << "drifts off";
        previous = top;
        DestroyImmediate(&car->gameObject());
    }
}

TEST_F(CarDriving, StopsUnderBrakingAndBetterBrakesStopShorter) {
    Ground();
    auto stoppingDistance = [&](int brake) {
        CarController* car = SpawnCar({.brake = brake});
        car->input.throttle = 1;
        while (car->speed() < 25) Seconds(0.02f);
        car->input.throttle = 0;
        car->input.brake = 1;
        // Taken when the brake goes on, so the run-up to 25 does not count towards the distance.
        float start = car->transform().position().z;
        float t = 0;
        while (car->speed() > 0.3f && t < 6) Seconds(0.02f), t += 0.02f;
        // The loop gives up after 6 seconds, so a car that never stops fails here instead of
        // hanging the test.
        EXPECT_LT(t, 6) << "never stopped";
        EXPECT_EQ(car->GroundedWheelCount(), 4);
        float d = car->transform().position().z - start;
        DestroyImmediate(&car->gameObject());
        return d;
    };
    float weak = stoppingDistance(0), strong = stoppingDistance(100);
    EXPECT_LT(strong, weak * 0.8f);
    EXPECT_GT(strong, 10.0f);  // 25 u/s cannot stop in a car length
}

TEST_F(CarDriving, SteeringTurnsTheCarTheWayItIsAsked) {
    Ground();
    for (float steer : {1.0f, -1.0f}) {
        CarController* car = SpawnCar();
        car->input.throttle = 0.5f;
        car->input.steer = steer;
        // Steering right (+x) turns the nose from +z towards +x; left the other way.
        float turned = 0, t = 0;
        Vec3 last = car->transform().forward();
        while (std::abs(turned) < 90 && t < 5) {
            Seconds(0.02f);
            t += 0.02f;
            Vec3 now = car->transform().forward();
            // Summing the small turn of each step keeps the sign, and the total is not bound by
            // the range of a single signed angle.
            turned += math::SignedAngle(last, now, Vec3(0, 1, 0));
            last = now;
        }
        EXPECT_LT(t, 5) << steer;
        // Steer is 1 or -1, so the product is positive when the car turned the way it was asked,
        // whichever way that was.
        EXPECT_GT(turned * steer, 0) << steer;
        EXPECT_GT(car->transform().position().x * steer, 2) << steer;
        EXPECT_EQ(car->GroundedWheelCount(), 4) << steer;
        DestroyImmediate(&car->gameObject());
    }
}

TEST_F(CarDriving, DriftStatAndHandbrakeLetTheTailSlideMore) {
    Ground();
    // Rear sideways slide through the same fast corner.
    auto tailSlide = [&](int drift, float handbrake) {
        CarController* car = SpawnCar({.drift = drift});
        car->input.throttle = 1;
        while (car->speed() < 20) Seconds(0.02f);
        // Throttle drops only once the car reaches 20, so the runs enter the corner at about the
        // same speed.
        car->input.throttle = 0.3f;
        car->input.steer = 1;
        car->input.handbrake = handbrake;
        float slide = 0;
        for (int i = 0; i < 40; ++i) {
            Seconds(0.02f);
            // Keeps the worst slip of wheels 2 and 3, the rear pair, over 40 steps or 0.8 seconds.
            slide = std::max(slide, std::max(car->wheels[2].slip, car->wheels[3].slip));
        }
        EXPECT_EQ(car->GroundedWheelCount(), 4) << "stays on its wheels";
        DestroyImmediate(&car->gameObject());
        return slide;
    };
    float grippy = tailSlide(0, 0), loose = tailSlide(100, 0), handbrake = tailSlide(0, 1);
    EXPECT_GT(loose, grippy * 1.2f);
    EXPECT_GT(handbrake, grippy * 1.5f);
}

TEST_F(CarDriving, LeavesARampFliesAndLandsOnItsWheels) {
    Ground();
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetPosition(Vec3(0, 0.2f, 60));
    // The negative pitch lifts the far end. Seven units along a 14 degree slope is about 1.7, so
    // the top surface ends near y 2.4, while the near end sinks to about -1 and the car meets no
    // step.
    ramp->transform().SetRotation(math::Euler(-14, 0, 0));
    ramp->AddComponent<BoxCollider>()->size = Vec3(8, 1, 14);
    CarController* car = SpawnCar();
    car->input.throttle = 1;
    float airborne = 0, maxHeight = 0;
    bool landed = false;
    for (int i = 0; i < 600 && !landed; ++i) {
        Seconds(0.02f);
        maxHeight = std::max(maxHeight, car->transform().position().y);
        // Counts only beyond the ramp's middle, so the small drop at the start is left out.
        if (!car->AnyWheelGrounded() && car->transform().position().z > 60) airborne += 0.02f;
        // Four wheels down means a landing only after more than 0.4 seconds in the air; before
        // that the car may still be on the ramp.
        if (airborne > 0.4f && car->GroundedWheelCount() == 4) landed = true;
    }
    ASSERT_TRUE(landed) << "airborne " << airborne;
    EXPECT_GT(maxHeight, 2.5f);
    Seconds(2);
    EXPECT_GT((car->transform().rotation() * Vec3(0, 1, 0)).y, 0.95f);
    EXPECT_EQ(car->AttachedWheelCount(), 4);
    EXPECT_GT(car->speed(), 10);  // still driving on
}

TEST_F(CarDriving, SameInputsGiveTheSameTrajectory) {
    auto run = [] {
        // Each run has its own engine, so nothing the first leaves behind can reach the second.
        Harness run;
        GameObject* g = GameObject::Create("Ground");
        g->transform().SetPosition(Vec3(0, -0.5f, 0));
        g->AddComponent<BoxCollider>()->size = Vec3(4000, 1, 4000);
        CarController* car = VehicleSystem::Current().Spawn(CarPrefab(), Vec3(0, 0.6f, 0),
                                                            Quat(1, 0, 0, 0), {false});
        std::vector<Vec3> path;
        for (int i = 0; i < 500; ++i) {
            car->input.throttle = i < 300 ? 1.0f : 0.0f;
            car->input.steer = std::sin(i * 0.03f);
            car->input.brake = i > 400 ? 1.0f : 0.0f;
            // On for steps 100 to 149, 250 to 299 and 400 to 449, so it overlaps throttle,
            // steering and braking in turn.
            car->input.handbrake = (i / 50) % 3 == 2 ? 1.0f : 0.0f;
            run.Frame(0.02);
            path.push_back(car->transform().position());
        }
        return path;
    };
    auto a = run();
    auto b = run();
    ASSERT_EQ(a.size(), b.size());
    // Compared without tolerance: the smallest difference at any step fails, and the first such
    // step is named.
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "step " << i;
    // Two cars that never moved would match as well, so the path must also lead somewhere.
    EXPECT_GT(glm::length(a.back() - a.front()), 20);
}

TEST_F(CarDriving, AHardCrashKnocksAWheelOffAndRepairPutsItBack) {
    Ground();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(Vec3(0, 1, 40));
    wall->AddComponent<BoxCollider>()->size = Vec3(20, 4, 1);
    CarController* car = SpawnCar({.speed = 100, .power = 100});
    // Stays at -1 until the hook reports a wheel; the assertion below must hold before it is used
    // as an index.
    int lost = -1;
    car->onWheelLost = [&](CarController&, int wheel) { lost = wheel; };
    car->input.throttle = 1;
    Seconds(6);
    ASSERT_GE(lost, 0);
    EXPECT_LT(lost, 2) << "a front wheel takes a head-on blow";
    EXPECT_EQ(car->AttachedWheelCount(), 3);
    // The pointer is kept across Repair, to show that the same part loses its body and returns to
    // the car.
    auto* part = car->wheels[lost].visual->gameObject().GetComponent<DetachablePart>();
    ASSERT_TRUE(part->detached());
    ASSERT_NE(part->body(), nullptr);
    EXPECT_EQ(part->transform().parent(), nullptr);

    car->Repair();
    EXPECT_EQ(car->AttachedWheelCount(), 4);
    EXPECT_FALSE(part->detached());
    EXPECT_EQ(part->body(), nullptr);
    EXPECT_EQ(part->transform().parent(), &car->transform());
    car->input.throttle = 0;
    // Moves the car back from the wall, with the throttle off, so that it can settle on open
    // ground.
    car->transform().SetPosition(Vec3(0, 0.6f, 0));
    Seconds(2);
    EXPECT_EQ(car->GroundedWheelCount(), 4);
}

TEST_F(CarDriving, GentleKnocksKeepTheWheelsButThrowSparksWhenParticlesAreOn) {
    Ground();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(Vec3(0, 1, 15));
    wall->AddComponent<BoxCollider>()->size = Vec3(20, 4, 1);
    for (bool particles : {true, false}) {
        CarController* car = SpawnCar();
        car->useCollisionParticles = particles;
        car->input.throttle = 1;
        while (car->transform().position().z < 6) Seconds(0.02f);
        // Letting go at z 6 makes the car coast into the wall, whose near face is at 14.5, instead
        // of hitting it under power.
        car->input.throttle = 0;
        Seconds(3);
        EXPECT_EQ(car->AttachedWheelCount(), 4);
        // One comparison covers both passes: sparks must appear with particles on and be absent
        // with them off.
        EXPECT_EQ(car->effects().sparkCount > 0, particles);
        DestroyImmediate(&car->gameObject());
    }
}

TEST_F(CarDriving, OverturnedCarResetsUprightUnlessVetoed) {
    Ground();
    for (bool veto : {true, false}) {
        CarController* car = SpawnCar({}, Vec3(0, 1.5f, 0));
        // The roll of 180 puts the car on its roof, and the yaw of 30 gives a heading that the
        // reset has to keep.
        car->transform().SetRotation(math::Euler(0, 30, 180));
        int asked = 0;
        car->vetoReset = [&](CarController&) {
            ++asked;
            return veto;
        };
        Seconds(5);
        float upY = (car->transform().rotation() * Vec3(0, 1, 0)).y;
        if (veto) {
            EXPECT_GT(asked, 0);
            EXPECT_LT(upY, 0);
        } else {
            // Once upright the car has no reason to ask again, while a vetoed one may ask
            // repeatedly.
            EXPECT_EQ(asked, 1);
            EXPECT_GT(upY, 0.99f);
            EXPECT_NEAR(car->transform().eulerAngles().y, 30, 1);
            Seconds(2);
            EXPECT_EQ(car->GroundedWheelCount(), 4);
        }
        DestroyImmediate(&car->gameObject());
    }
}

TEST_F(CarDriving, WheelStepHookRunsEveryPhysicsStepAndMaySetTheDrag) {
    Ground();
    CarController* car = SpawnCar();
    int calls = 0;
    car->onWheelStep = [&](CarController& c) {
        ++calls;
        c.body().drag = (c.input.brake >= 0.05f && c.AnyWheelGrounded()) ? 1.0f : 0.01f;
    };
    Seconds(1);
    // One second is 50 frames of 0.02, so this also fixes one physics step to a frame.
    EXPECT_EQ(calls, 50);
    EXPECT_FLOAT_EQ(car->body().drag, 0.01f);
    // Exactly the hook's threshold, which its >= lets through; one step is then enough for the
    // drag to change.
    car->input.brake = 0.05f;
    Seconds(0.02f);
    EXPECT_FLOAT_EQ(car->body().drag, 1.0f);
}

TEST_F(CarDriving, EngineSoundFollowsTheRevsAndAStoppedEngineGivesNoDrive) {
    Ground();
    CarController* car = SpawnCar();
    std::vector<float> pitches;
    car->effects().engineSound = [&](float pitch, float) { pitches.push_back(pitch); };
    Seconds(1);
    float idle = car->effects().enginePitch;
    car->input.throttle = 1;
    Seconds(0.6f);  // still in the first gear band
    EXPECT_GT(car->engineRpm(), 2500);
    EXPECT_GT(car->effects().enginePitch, idle + 0.3f);
    EXPECT_FALSE(pitches.empty());

    car->engineRunning = false;
    // Throttle stays on throughout. The brake first brings the car to rest, and after its release
    // any drive left in the engine would show as speed.
    car->input.throttle = 1;
    car->input.brake = 1;
    Seconds(4);
    car->input.brake = 0;
    Seconds(2);
    EXPECT_LT(std::abs(car->speed()), 0.1f);
}

}  // namespace
}  // namespace engine::testing
