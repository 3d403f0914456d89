// One sandbox step (the car and 50 props) through our physics layer and the car package,
// against the same bodies stepped in raw Bullet with a hand-written raycast car, in one run.
// The counters give both per-step costs and their ratio.
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/CarDriver.h"
#include "game/props/ForceRigidbodySleep.h"
#include "game/props/WindTurbine.h"
#include "scenes/sandbox/Sandbox.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 250;  // 5 s: the car reaches and jumps the ramp, props settle
constexpr float kDt = 0.02f;

btVector3 Bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
// Both libraries are given x, y, z, w here, so the real part goes last.
btQuaternion Bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// The same bodies in a bare Bullet world, mirrored from the sandbox through the public API.
struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
    // The mesh arrays below point into the inner vectors' buffers. Growing the outer vector moves
    // the inner ones but leaves their buffers in place, so earlier pointers stay valid as long as
    // no inner vector is resized.
    std::vector<std::vector<float>> vertexData;
    std::vector<std::vector<int>> indexData;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Mirror must find a car before the first Step, because StepCar uses this pointer untested.
    // The blades may stay null, and Step then skips them.
    btRigidBody* car = nullptr;
    btRigidBody* blades = nullptr;
    std::vector<CarWheel> wheels;
    float carMass = 0;
    float bladeStep = 0;

    RawWorld() { world.setGravity(btVector3(0, -engine::math::Gravity, 0)); }
    // Members die in reverse order, bodies before the world, so each body must leave the world
    // first or the world would be left with dangling pointers.
    ~RawWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    btCollisionShape* Shape(Collider& c) {
        Vec3 s = c.transform().lossyScale();
        std::unique_ptr<btCollisionShape> shape;
        if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
            // Bullet takes half extents: a size of (100, 1, 100) at scale 1 becomes (50, 0.5, 50).
            // The scale is baked into every shape because the body transforms carry only rotation
            // and position.
            shape = std::make_unique<btBoxShape>(Bt(box->size * s * 0.5f));
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
            shape = std::make_unique<btSphereShape>(sphere->radius * s.x);
        } else if (auto* mc = dynamic_cast<MeshCollider*>(&c)) {
            if (mc->convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounding box update, which is then done once after
                // the last point instead of once per point.
                for (const Vec3& v : mc->sharedMesh->vertices) hull->addPoint(Bt(v * s), false);
                hull->recalcLocalAabb();
                shape = std::move(hull);
            } else {
                auto& vs = vertexData.emplace_back();
                for (const Vec3& v : mc->sharedMesh->vertices)
                    vs.insert(vs.end(), {v.x * s.x, v.y * s.y, v.z * s.z});
                auto tris = mc->sharedMesh->AllTriangles();
                auto& is = indexData.emplace_back(tris.begin(), tris.end());
                auto arr = std::make_unique<btTriangleIndexVertexArray>(
                    int(is.size() / 3), is.data(), 3 * sizeof(int), int(vs.size() / 3), vs.data(),
                    3 * sizeof(float));
                shape = std::make_unique<btBvhTriangleMeshShape>(arr.get(), true);
                // The shape keeps only a raw pointer to the vertex array, so the array is stored
                // here to live as long as the world is stepped.
                meshes.push_back(std::move(arr));
            }
        }
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }

    // A mass of 0 gives a body that forces cannot move, with its inertia left at zero. There is no
    // motion state, so a pose is read and written straight on the body.
    btRigidBody* Add(btCollisionShape* shape, float mass, const Transform& t, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(Bt(t.rotation()), Bt(t.position()));
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            // This has to come before addRigidBody, which puts a zero-mass body to sleep. Bullet's
            // setActivationState does not replace DISABLE_DEACTIVATION, so the body stays active.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    void Mirror() {
        for (Collider* c : FindObjectsByType<Collider>()) {
            if (c->attachedRigidbody() || c->isTrigger()) continue;
            Add(Shape(*c), 0, c->transform(), false);
        }
        for (Rigidbody* rb : FindObjectsByType<Rigidbody>()) {
            auto compound = std::make_unique<btCompoundShape>();
            Quat inv = glm::inverse(rb->transform().rotation());
            // A Bullet body's origin is its centre of mass, so child shapes are placed relative to
            // that point. With a centre of mass at (0, -0.5, 0), an unrotated collider at the
            // object's origin lands at (0, 0.5, 0) in the compound.
            Vec3 com = rb->transform().position() + rb->transform().rotation() * rb->centerOfMass();
            for (Collider* c : rb->gameObject().GetComponentsInChildren<Collider>()) {
                Transform& t = c->transform();
                compound->addChildShape(
                    btTransform(Bt(inv * t.rotation()), Bt(inv * (t.position() - com))), Shape(*c));
            }
            btCollisionShape* shape = compound.get();
            shapes.push_back(std::move(compound));
            float mass = rb->isKinematic() ? 0 : rb->mass();
            btRigidBody* body = Add(shape, mass, rb->transform(), rb->isKinematic());
            // Add placed the body at the object's origin; this moves it to the centre of mass that
            // the child offsets were measured from.
            body->setWorldTransform(btTransform(Bt(rb->transform().rotation()), Bt(com)));
            // This must follow Add, because addRigidBody writes the world's gravity into a dynamic
            // body.
            if (!rb->useGravity()) body->setGravity(btVector3(0, 0, 0));
            // Held asleep in our world from its first step on.
            if (rb->IsSleeping() || rb->GetComponent<game::ForceRigidbodySleep>())
                body->setActivationState(ISLAND_SLEEPING);
            // Same continuous collision settings as our world uses.
            btVector3 center;
            btScalar radius = 0.5f;
            shape->getBoundingSphere(center, radius);
            // A radius of 1 m gives a threshold of 0.5 m, so at 0.02 s a step the sweep starts
            // above 25 m/s, with a sphere of 0.4 m.
            body->setCcdMotionThreshold(radius * 0.5f);
            body->setCcdSweptSphereRadius(radius * 0.4f);
            if (auto* car = rb->GetComponent<CarController>()) {
                this->car = body;
                // The wheels are copied, so the compression StepCar stores in them never reaches
                // our own car.
                wheels = car->wheels;
                carMass = mass;
            }
            if (rb->isKinematic()) {
                blades = body;
                // The blade step is in degrees: a speed of 90 gives 1.8 degrees for each 0.02 s
                // step.
                if (auto* wind = FindFirstObjectByType<game::WindTurbine>())
                    bladeStep = wind->speed * kDt;
            }
            // Bullet clears forces after a step, so this acts during the first one only: 1000 m/s²
            // over 0.02 s adds 20 m/s downwards.
            if (rb->gameObject().name == "Meteorite")
                body->applyCentralForce(btVector3(0, -1000 * mass, 0));
        }
    }

    // The same suspension and straight-line drive as the car, without our layer.
    void StepCar() {
        const btTransform& t = car->getWorldTransform();
        btVector3 up = t.getBasis().getColumn(1), fwd = t.getBasis().getColumn(2);
        // Stiffness is chosen so that four wheels carry the car's weight when each spring is
        // pressed in by 0.14 m.
        float k = carMass * engine::math::Gravity / 4 / (0.35f * 0.4f);
        // Damping is 0.45 of the critical value for a quarter of the car's mass on one spring.
        float c = 2 * 0.45f * std::sqrt(k * carMass / 4);
        for (CarWheel& w : wheels) {
            btVector3 from = t * Bt(w.mount - Vec3(0, 0.0f, 0));
            btVector3 to = from - up * (w.suspensionTravel + w.radius);
            struct Ray : btCollisionWorld::ClosestRayResultCallback {
                btRigidBody* self;
                Ray(const btVector3& a, const btVector3& b, btRigidBody* s)
                    : ClosestRayResultCallback(a, b), self(s) {}
                // The ray starts at the car, so the car's own body is left out. This test replaces
                // the base class's filter group check.
                bool needsCollision(btBroadphaseProxy* p) const override {
                    return p->m_clientObject != self;
                }
            } ray(from, to, car);
            ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            world.rayTest(from, to, ray);
            // The old value is saved before the ray's result overwrites it, since the damper works
            // from the difference. A miss stores 0, so landing counts as compression from fully
            // extended.
            w.lastCompression = w.compression;
            if (!ray.hasHit()) {
                w.compression = 0;
                continue;
            }
            float dist = ray.m_closestHitFraction * (w.suspensionTravel + w.radius);
            // With a radius of 0.3 and a travel of 0.4, a hit at 0.7 gives 0, at 0.5 gives 0.5,
            // and at 0.3 or nearer gives 1.
            w.compression = std::clamp(1 - (dist - w.radius) / w.suspensionTravel, 0.0f, 1.0f);
            float v = (w.compression - w.lastCompression) * w.suspensionTravel / kDt;
            // The clamp keeps a fast rebound, where the damping term is negative, from pulling the
            // car towards the ground.
            float f = std::max(0.0f, k * w.compression * w.suspensionTravel + c * v);
            btVector3 rel = from - car->getCenterOfMassPosition();
            car->applyForce(up * f, rel);
            btVector3 pv = car->getVelocityInLocalPoint(rel);
            btVector3 side = t.getBasis().getColumn(0);
            // Each wheel cancels 80% of its quarter of the sideways momentum in one step. For 1000
            // kg sliding at 1 m/s that is 250 / 0.02 * 0.8 = 10000 N.
            car->applyForce(-side * (pv.dot(side) * carMass / 4 / kDt * 0.8f), rel);
            // Four wheels on the ground together give 5.4 m/s²; a wheel in the air was skipped
            // above and adds nothing.
            car->applyForce(fwd * (carMass * 9 * 0.6f / 4), rel);
        }
    }

    void Step() {
        // Wheel forces go in before the world steps, because stepSimulation uses them and then
        // clears them.
        StepCar();
        if (blades) {
            btTransform bt = blades->getWorldTransform();
            // Multiplying from the left turns the blades about the world's Z axis, not their own.
            bt.setRotation(btQuaternion(btVector3(0, 0, 1), bladeStep * SIMD_RADS_PER_DEG) *
                           bt.getRotation());
            blades->setWorldTransform(bt);
        }
        // With zero substeps Bullet advances by exactly kDt once and carries no leftover time
        // over, matching one frame of ours.
        world.stepSimulation(kDt, 0, kDt);
    }
};

void BM_SandboxStepVersusRawBullet(benchmark::State& state) {
    double ours = 0, raw = 0;
    long long steps = 0;
    int props = 0;
    for (auto _ : state) {
        Harness h;
        auto sandbox = scenes::sandbox::BuildWorld(false);
        // Make up the 50 props with a second pile.
        sandbox.props += scenes::sandbox::AddCrates(30, 20, 50 - sandbox.props);
        sandbox.car->autopilot = true;
        sandbox.car->driver = sandbox.car->gameObject().AddComponent<engine::CruiseDriver>();
        h.Frame(0);  // creation hooks, first build of the bodies
        // The twin is mirrored before our first timed step, so both runs start from the same
        // poses.
        RawWorld twin;
        twin.Mirror();
        props = int(FindObjectsByType<Rigidbody>().size()) - 1;

        auto t0 = Clock::now();
        // Our side is timed over whole headless frames, the raw side over the bare world step and
        // its hand-written car.
        for (int i = 0; i < kSteps; ++i) h.Frame(kDt);
        auto t1 = Clock::now();
        for (int i = 0; i < kSteps; ++i) twin.Step();
        auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
        raw += std::chrono::duration<double, std::micro>(t2 - t1).count();
        steps += kSteps;
        benchmark::DoNotOptimize(twin.car->getWorldTransform());
    }
    // These come from the two clocked loops alone; the time the benchmark library reports also
    // includes building both worlds.
    state.counters["ours_us_per_step"] = ours / double(steps);
    state.counters["raw_us_per_step"] = raw / double(steps);
    state.counters["ratio"] = ours / raw;
    state.counters["bodies_besides_car"] = props;
}
BENCHMARK(BM_SandboxStepVersusRawBullet)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
