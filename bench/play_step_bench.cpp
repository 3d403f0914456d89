// A play step against the same world in raw Bullet: a 20k-triangle course, the car, N loose
// props resting on the course and three trigger volumes across the road. Ours goes through the
// whole headless engine frame (one fixed step per frame, the car package, contact dispatch);
// the raw twin is a btDiscreteDynamicsWorld with a btRaycastVehicle and ghost-object triggers.
// Both are measured after the props have come to rest, over a run long enough for the car to
// cross the triggers and for resting contacts to count.
//
// RunOurSteps and RunRawSteps are kept out of line so a profiler can count them alone:
//   valgrind --tool=callgrind --toggle-collect='*RunOurSteps*' build/bench/velkaro_bench
//       --benchmark_filter=PlayStep/50 --benchmark_min_time=1x   (one command; see
//       bench/refresh.py)
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/CarDriver.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 200;   // 4 s: the props come to rest, the car is rolling
constexpr int kMeasureSteps = 400;  // 8 s: the car crosses all three triggers
constexpr int kGrid = 100;          // 100 x 100 quads: 20,000 triangles
constexpr float kCell = 2.0f;

// A gently rolling course 200 m on a side, centred on the origin.
float Height(float x, float z) {
    return 0.6f * std::sin(x * 0.05f) * std::cos(z * 0.04f);
}

std::shared_ptr<Mesh> CourseMesh() {
    auto m = std::make_shared<Mesh>();
    float half = kGrid * kCell * 0.5f;
    for (int j = 0; j <= kGrid; ++j)
        for (int i = 0; i <= kGrid; ++i) {
            float x = i * kCell - half, z = j * kCell - half;
            m->vertices.push_back(Vec3(x, Height(x, z), z));
        }
    std::vector<uint32_t> tris;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            uint32_t a = j * (kGrid + 1) + i, b = a + kGrid + 1;
            // Clockwise seen from above: the faces point up in our left-handed frame.
            tris.insert(tris.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    m->SetTriangles(tris);
    m->RecalculateBounds();
    return m;
}

// Props sit in rows beside the road (x from 6 on), so the car never touches them.
Vec3 PropPosition(int i) {
    float x = 6.0f + float(i % 10) * 1.6f, z = -20.0f + float(i / 10) * 1.6f;
    return Vec3(x, Height(x, z) + 0.55f, z);
}
Vec3 TriggerPosition(int i) {
    return Vec3(0, 1.5f, 20.0f + 30.0f * i);
}
const Vec3 kTriggerSize(8, 3, 1);
const Vec3 kCarStart(0, 1.2f, -40);

// Counts what drives through a trigger, as a checkpoint would.
class TriggerCounter : public Component {
  public:
    int entered = 0;
    void OnTriggerEnter(Collider&) override { ++entered; }
};

struct OurWorld {
    Harness h;
    CarController* car = nullptr;
    std::vector<TriggerCounter*> triggers;

    explicit OurWorld(int props) {
        GameObject* course = GameObject::Create("Course");
        course->AddComponent<MeshCollider>()->SetMesh(CourseMesh());
        for (int i = 0; i < props; ++i) {
            GameObject* p = GameObject::Create("Prop");
            p->transform().SetPosition(PropPosition(i));
            p->AddComponent<BoxCollider>();
            p->AddComponent<Rigidbody>()->SetMass(20);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* t = GameObject::Create("Trigger");
            t->transform().SetPosition(TriggerPosition(i));
            auto* box = t->AddComponent<BoxCollider>();
            box->size = kTriggerSize;
            box->SetTrigger(true);
            triggers.push_back(t->AddComponent<TriggerCounter>());
        }
        GameObject* root = GameObject::Create("Car");
        root->transform().SetPosition(kCarStart);
        car = &BuildCar(*root, CarBlueprint{});
        car->autopilot = true;
        car->driver = root->AddComponent<CruiseDriver>();
        h.Frame(0);
    }
    int awake() const {
        int n = 0;
        for (Rigidbody* rb : FindObjectsByType<Rigidbody>()) n += !rb->IsSleeping();
        return n;
    }
    int crossed() const {
        int n = 0;
        for (auto* t : triggers) n += t->entered;
        return n;
    }
};

btVector3 Bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostCallback;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btBvhTriangleMeshShape> courseShape;
    btBoxShape propShape{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape triggerShape{Bt(kTriggerSize * 0.5f)};
    btBoxShape chassisShape{btVector3(0.9f, 0.25f, 2.05f)};
    btCompoundShape carShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    std::vector<int> inside;
    btRigidBody* chassis = nullptr;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    int crossed = 0;

    int awake() const {
        int n = 0;
        for (const auto& b : bodies) n += b->getInvMass() > 0 && b->isActive();
        return n;
    }

    explicit RawWorld(int props) {
        world.setGravity(btVector3(0, -engine::math::Gravity, 0));
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world.getSolverInfo().m_numIterations = 10;
        std::shared_ptr<Mesh> mesh = CourseMesh();
        for (const Vec3& v : mesh->vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        for (uint32_t i : mesh->AllTriangles()) indices.push_back(int(i));
        meshData = std::make_unique<btTriangleIndexVertexArray>(
            int(indices.size() / 3), indices.data(), 3 * sizeof(int), int(vertices.size() / 3),
            vertices.data(), 3 * sizeof(float));
        courseShape = std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true);
        Add(courseShape.get(), 0, Vec3(0));
        for (int i = 0; i < props; ++i) Add(&propShape, 20, PropPosition(i));
        for (int i = 0; i < 3; ++i) {
            auto g = std::make_unique<btPairCachingGhostObject>();
            g->setCollisionShape(&triggerShape);
            g->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(TriggerPosition(i))));
            g->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(
                g.get(), btBroadphaseProxy::SensorTrigger,
                btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter);
            ghosts.push_back(std::move(g));
            inside.push_back(0);
        }
        carShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)),
                               &chassisShape);
        chassis = Add(&carShape, 1200, kCarStart);
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addVehicle(vehicle.get());
        CarBlueprint bp;
        for (int i = 0; i < 4; ++i) {
            btVector3 at(i % 2 ? bp.track : -bp.track, bp.mountHeight,
                         i < 2 ? bp.wheelBase : -bp.wheelBase);
            btWheelInfo& w = vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               bp.suspensionTravel, bp.wheelRadius, tuning, i < 2);
            w.m_suspensionStiffness = 30;
            w.m_wheelsDampingRelaxation = 2.3f;
            w.m_wheelsDampingCompression = 4.4f;
            w.m_frictionSlip = 1.2f;
        }
        // The same warm-up frame our side gets.
    }
    ~RawWorld() {
        world.removeVehicle(vehicle.get());
        for (auto& g : ghosts) world.removeCollisionObject(g.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    btRigidBody* Add(btCollisionShape* shape, float mass, const Vec3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(at));
        auto body = std::make_unique<btRigidBody>(info);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    void Step() {
        for (int i = 0; i < 4; ++i) vehicle->applyEngineForce(i < 2 ? 0 : 1500, i);
        world.stepSimulation(kDt, 0, kDt);
        // Trigger enter: a ghost that now overlaps a body it did not overlap before.
        for (size_t i = 0; i < ghosts.size(); ++i) {
            int n = ghosts[i]->getNumOverlappingObjects();
            if (n > inside[i]) crossed += n - inside[i];
            inside[i] = n;
        }
    }
};

// Settling and measuring are separate functions so a profiler can count the measured steps only.
__attribute__((noinline)) void SettleOurs(OurWorld& w) {
    for (int i = 0; i < kSettleSteps; ++i) w.h.Frame(kDt);
}
__attribute__((noinline)) void SettleRaw(RawWorld& w) {
    for (int i = 0; i < kSettleSteps; ++i) w.Step();
}
__attribute__((noinline)) void RunOurSteps(OurWorld& w, int steps) {
    for (int i = 0; i < steps; ++i) w.h.Frame(kDt);
}
__attribute__((noinline)) void RunRawSteps(RawWorld& w, int steps) {
    for (int i = 0; i < steps; ++i) w.Step();
}

void BM_PlayStepVersusRawBullet(benchmark::State& state) {
    int props = int(state.range(0));
    double ours = 1e30, raw = 1e30;  // fastest run of each: the least disturbed by neighbours
    int oursCrossed = 0, rawCrossed = 0, oursAwake = 0, rawAwake = 0;
    for (auto _ : state) {
        {
            OurWorld w(props);
            SettleOurs(w);
            auto t0 = Clock::now();
            RunOurSteps(w, kMeasureSteps);
            ours = std::min(ours,
                            std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            oursCrossed = w.crossed();
            oursAwake = w.awake();
        }
        {
            RawWorld w(props);
            SettleRaw(w);
            auto t0 = Clock::now();
            RunRawSteps(w, kMeasureSteps);
            raw =
                std::min(raw, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            rawCrossed = w.crossed;
            rawAwake = w.awake();
        }
    }
    state.counters["ours_us_per_step"] = ours / kMeasureSteps;
    state.counters["raw_us_per_step"] = raw / kMeasureSteps;
    state.counters["ratio"] = ours / raw;
    state.counters["triggers_crossed_ours"] = oursCrossed;
    state.counters["triggers_crossed_raw"] = rawCrossed;
    state.counters["awake_ours"] = oursAwake;  // bodies, the car included
    state.counters["awake_raw"] = rawAwake;
}
BENCHMARK(BM_PlayStepVersusRawBullet)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// One run of each, for counting instructions under callgrind (bench/refresh.sh).
BENCHMARK(BM_PlayStepVersusRawBullet)
    ->Name("PlayStepOnce")
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1);

}  // namespace
