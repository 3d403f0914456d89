// A physics step of a real level against its raw-Bullet twin. Ours is the shipped level's world
// (its course meshes, props, breakable walls and trigger volumes, built by the level builder)
// with the garage's first car driven by the level's autopilot, stepped through the whole
// headless engine frame. The steps are measured in windows of kWindowSteps: at the start of
// each the twin is copied from our Bullet world object by object (every shape, pose, mass,
// inertia, velocity, damping, sleeping threshold, material and activation state, the solver's
// settings, the car's chassis under a btRaycastVehicle whose ray caster skips its own chassis,
// every trigger as a ghost object), then ours steps the window while our car's commands are
// recorded, then the twin steps it driven by the same commands step by step. Both start every
// window from the same state with the same bodies awake. On track 1 the windows follow each
// other after the settling steps (`crates` puts that many resting boxes on a yard beside the
// course first); on the walls level (track 13) they are the two seconds from each wall's
// breaking (kBusyBricks of its bricks awake), which is the level at its busiest.
//
// RunOurLevelSteps and RunRawLevelSteps are kept out of line so callgrind can count them alone
// (bench/refresh.py):
//   valgrind --tool=callgrind --toggle-collect='*RunOurLevelSteps*' build/bench/velkaro_bench
//       --benchmark_filter='^LevelStepOnce/track_01/0$'
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "game/session/LevelLoader.h"
#include "scenes/play/LevelRun.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 250;   // 5 s: props and crates asleep, the car on its way
constexpr int kWindowSteps = 25;    // 0.5 s: the twin is copied afresh for each window
constexpr int kMeasureSteps = 300;  // twelve windows
constexpr int kBusyBricks = 10;     // a wall broke: this many of its bricks awake
constexpr int kBurstWindows = 4;    // and the 2 s after that are measured
constexpr int kSecondSteps = 50;    // one second
constexpr int kMaxSteps = 3000;     // the walls level gives up looking for its busy windows
const Vec3 kYard(-400, 150, -400);  // crates rest here, well away from the course

struct OurLevel {
    Harness h;
    scenes::play::LevelRunWorld run;
    CarController* car = nullptr;

    OurLevel(game::GameMode mode, int index, int crates) {
        auto results = game::LevelLoader::LoadMode(Application::ContentFile("levels"), mode);
        run = scenes::play::BuildLevelRun(*results[size_t(index)].level, true, false);
        car = run.car;
        if (crates > 0) {
            GameObject* yard = GameObject::Create("Yard");
            yard->transform().SetPosition(kYard - Vec3(0, 0.5f, 0));
            yard->AddComponent<BoxCollider>()->size = Vec3(100, 1, 100);
            for (int i = 0; i < crates; ++i) {
                GameObject* c = GameObject::Create("Crate");
                c->transform().SetPosition(
                    kYard + Vec3(float(i % 40) * 1.5f - 30, 0.5f, float(i / 40) * 1.5f - 30));
                c->AddComponent<BoxCollider>();
                c->AddComponent<Rigidbody>()->SetMass(20);
            }
        }
        h.Frame(0);
    }
    int awake() const {
        int n = 0;
        for (Rigidbody* rb : FindObjectsByType<Rigidbody>()) n += !rb->IsSleeping();
        return n;
    }
    // Awake bodies of the breakable walls' pieces.
    int bricksAwake() const {
        int n = 0;
        for (Rigidbody* rb : FindObjectsByType<Rigidbody>())
            n += !rb->IsSleeping() && rb->gameObject().name == "Brick";
        return n;
    }
};

// A vehicle ray caster that, like our car's wheel casts, never meets its own chassis.
class SkipSelfRaycaster : public btVehicleRaycaster {
  public:
    SkipSelfRaycaster(btDynamicsWorld& world, const btCollisionObject* self)
        : world_(world), self_(self) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Closest : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Closest(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                : ClosestRayResultCallback(a, b), self(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == self ||
                    (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
                    return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
        } cb(from, to, self_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        if (!cb.m_collisionObject->hasContactResponse()) return nullptr;
        // The course is scenery, not rigid bodies: the vehicle meets it as Bullet's fixed body
        // (with Bullet's own caster it finds nothing to stand on there and slides on its belly).
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
        if (!body) body = &btTypedConstraint::getFixedBody();
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return body;
    }

  private:
    btDynamicsWorld& world_;
    const btCollisionObject* self_;
};

// The twin: Bullet objects made from ours, sharing their (immutable) shapes.
struct RawLevel {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostCallback;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    btRigidBody* chassis = nullptr;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<SkipSelfRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    int shapes = 0, triangles = 0;

    RawLevel(btDiscreteDynamicsWorld& ours, const CarController& car) {
        world.setGravity(ours.getGravity());
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world.getSolverInfo() = ours.getSolverInfo();
        world.setForceUpdateAllAabbs(false);
        const auto& objects = ours.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) Copy(*objects[i], car.body());
        raycaster = std::make_unique<SkipSelfRaycaster>(world, chassis);
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addVehicle(vehicle.get());
        // The wheels where ours are, as many as are still on (the chassis' frame sits at its
        // centre of mass).
        for (const CarWheel& cw : car.wheels) {
            if (!cw.attached) continue;
            const Vec3 at = cw.mount - car.body().centerOfMass();
            btWheelInfo& w = vehicle->addWheel(btVector3(at.x, at.y, at.z), btVector3(0, -1, 0),
                                               btVector3(-1, 0, 0), cw.suspensionTravel, cw.radius,
                                               tuning, cw.steers);
            w.m_suspensionStiffness = 30;
            w.m_wheelsDampingRelaxation = 2.3f;
            w.m_wheelsDampingCompression = 4.4f;
            w.m_frictionSlip = 1.2f;
        }
    }
    ~RawLevel() {
        world.removeVehicle(vehicle.get());
        for (auto& g : ghosts) world.removeCollisionObject(g.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    void Count(const btCollisionShape* s) {
        ++shapes;
        if (auto* mesh = dynamic_cast<const btBvhTriangleMeshShape*>(s)) {
            const btStridingMeshInterface* m = mesh->getMeshInterface();
            for (int p = 0; p < m->getNumSubParts(); ++p) {
                const unsigned char *verts, *idx;
                int nv, ni, vs, is;
                PHY_ScalarType vt, it;
                m->getLockedReadOnlyVertexIndexBase(&verts, nv, vt, vs, &idx, is, ni, it, p);
                triangles += ni;
                m->unLockReadOnlyVertexBase(p);
            }
        }
    }

    void Copy(btCollisionObject& o, const Rigidbody& car) {
        btCollisionShape* shape = o.getCollisionShape();
        Count(shape);
        int flags = o.getCollisionFlags();
        if (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
            auto g = std::make_unique<btPairCachingGhostObject>();
            g->setCollisionShape(shape);
            g->setWorldTransform(o.getWorldTransform());
            g->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(
                g.get(), btBroadphaseProxy::SensorTrigger,
                btBroadphaseProxy::AllFilter &
                    ~(btBroadphaseProxy::StaticFilter | btBroadphaseProxy::SensorTrigger));
            ghosts.push_back(std::move(g));
            return;
        }
        btRigidBody* ob = btRigidBody::upcast(&o);
        if (!ob) {
            auto s = std::make_unique<btCollisionObject>();
            s->setCollisionShape(shape);
            s->setWorldTransform(o.getWorldTransform());
            s->setCollisionFlags(flags);
            s->setFriction(o.getFriction());
            s->setRestitution(o.getRestitution());
            s->setActivationState(o.getActivationState());
            world.addCollisionObject(
                s.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(s));
            return;
        }
        float mass = ob->getInvMass() > 0 ? 1 / ob->getInvMass() : 0;
        btVector3 inv = ob->getInvInertiaDiagLocal();
        btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                          inv.z() > 0 ? 1 / inv.z() : 0);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = ob->getWorldTransform();
        info.m_friction = ob->getFriction();
        info.m_restitution = ob->getRestitution();
        info.m_linearDamping = ob->getLinearDamping();
        info.m_angularDamping = ob->getAngularDamping();
        info.m_linearSleepingThreshold = ob->getLinearSleepingThreshold();
        info.m_angularSleepingThreshold = ob->getAngularSleepingThreshold();
        auto b = std::make_unique<btRigidBody>(info);
        b->setCollisionFlags(flags);
        b->setLinearVelocity(ob->getLinearVelocity());
        b->setAngularVelocity(ob->getAngularVelocity());
        b->setLinearFactor(ob->getLinearFactor());
        b->setAngularFactor(ob->getAngularFactor());
        b->setCcdMotionThreshold(ob->getCcdMotionThreshold());
        b->setCcdSweptSphereRadius(ob->getCcdSweptSphereRadius());
        b->setContactProcessingThreshold(ob->getContactProcessingThreshold());
        world.addRigidBody(b.get());
        b->setGravity(ob->getGravity());
        b->setActivationState(ob->getActivationState());
        b->setDeactivationTime(ob->getDeactivationTime());
        const auto* binding = static_cast<const BodyBinding*>(o.getUserPointer());
        if (o.getUserIndex() == int(BindingKind::Body) && binding->owner == &car) {
            chassis = b.get();
            chassis->setActivationState(DISABLE_DEACTIVATION);
        }
        bodies.push_back(std::move(b));
    }

    int awake() const {
        int n = 0;
        for (const auto& b : bodies) n += b->getInvMass() > 0 && b->isActive();
        return n;
    }
    // One step driven by our car's commands of the same step.
    void Step(const DriveInput& in) {
        const int n = vehicle->getNumWheels();
        for (int i = 0; i < n; ++i) {
            const bool steers = vehicle->getWheelInfo(i).m_bIsFrontWheel;
            vehicle->applyEngineForce(steers ? 0 : 3000 * (in.throttle - in.brake * 0.5f), i);
            vehicle->setBrake(in.handbrake * 80 + (steers ? in.brake * 40 : 0), i);
            if (steers) vehicle->setSteeringValue(-0.5f * in.steer, i);
        }
        world.stepSimulation(kDt, 0, kDt);
        for (auto& g : ghosts) benchmark::DoNotOptimize(g->getNumOverlappingObjects());
    }
};

// Settling is its own function, so a profiler counts the measured steps only.
__attribute__((noinline)) void SettleOurLevel(OurLevel& w, int steps) {
    for (int i = 0; i < steps; ++i) w.h.Frame(kDt);
}
// Our steps, recording the car's commands of each.
__attribute__((noinline)) void RunOurLevelSteps(OurLevel& w, std::vector<DriveInput>& commands) {
    for (DriveInput& c : commands) {
        w.h.Frame(kDt);
        c = w.car->input;
    }
}
__attribute__((noinline)) void RunRawLevelSteps(RawLevel& w,
                                                const std::vector<DriveInput>& commands) {
    for (const DriveInput& c : commands) w.Step(c);
}

void BM_LevelStepVersusRawBullet(benchmark::State& state, game::GameMode mode, int index,
                                 bool busy) {
    const int crates = int(state.range(0));
    double ours = 1e30, raw = 1e30;
    double oursAwake = 0, rawAwake = 0, bricksAwake = 0;
    int shapes = 0, triangles = 0, windowsFound = 0;
    for (auto _ : state) {
        OurLevel level(mode, index, crates);
        SettleOurLevel(level, kSettleSteps);
        double oursUs = 0, rawUs = 0;
        int awakeOurs = 0, awakeRaw = 0, bricks = 0, windows = 0, stepped = kSettleSteps;
        int burst = 0;
        while (windows * kWindowSteps < kMeasureSteps && stepped < kMaxSteps) {
            // On the walls level a burst of windows starts where a wall breaks.
            if (busy && burst == 0 && level.bricksAwake() >= kBusyBricks) burst = kBurstWindows;
            if (busy && burst == 0) {
                SettleOurLevel(level, 1);
                ++stepped;
                continue;
            }
            bricks += level.bricksAwake();
            // Bodies woken or made since the last step (a wall's pieces) join our Bullet world
            // now rather than at the next step, so the twin has them too.
            PhysicsWorld::Current().Flush();
            RawLevel twin(PhysicsWorld::Current().bulletWorld(), *level.car);
            shapes = twin.shapes;
            triangles = twin.triangles;
            std::vector<DriveInput> commands(kWindowSteps);
            auto t0 = Clock::now();
            RunOurLevelSteps(level, commands);
            oursUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            t0 = Clock::now();
            RunRawLevelSteps(twin, commands);
            rawUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            awakeOurs += level.awake();
            awakeRaw += twin.awake();
            stepped += kWindowSteps;
            ++windows;
            if (burst > 0) --burst;
        }
        windowsFound = windows;
        if (windows == 0) {
            state.SkipWithError("no busy window found");
            return;
        }
        const int steps = windows * kWindowSteps;
        ours = std::min(ours, oursUs / steps);
        raw = std::min(raw, rawUs / steps);
        oursAwake = double(awakeOurs) / windows;
        rawAwake = double(awakeRaw) / windows;
        bricksAwake = double(bricks) / windows;
    }
    state.counters["ours_us_per_step"] = ours;
    state.counters["raw_us_per_step"] = raw;
    state.counters["ratio"] = ours / raw;
    state.counters["awake_ours"] = oursAwake;  // at the end of a window, on average
    state.counters["awake_raw"] = rawAwake;
    state.counters["bricks_awake"] = bricksAwake;  // at the start of a window, on average
    state.counters["windows"] = windowsFound;
    state.counters["shapes"] = shapes;
    state.counters["triangles"] = triangles;
}

// The level run from the start to the win (or kMaxSteps) with the autopilot, each step timed in
// the thread's CPU time: the worst second (kSecondSteps in a row) gives the level's rate at its
// busiest, the whole run its mean.
void BM_LevelBusiestSecond(benchmark::State& state, game::GameMode mode, int index) {
    auto cpuUs = [] {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
    };
    double worst = 0, mean = 0;
    bool won = false;
    for (auto _ : state) {
        OurLevel level(mode, index, 0);
        std::vector<double> steps;
        while (int(steps.size()) < kMaxSteps &&
               level.run.outcome() == scenes::play::LevelOutcome::Playing) {
            double t0 = cpuUs();
            SettleOurLevel(level, 1);
            steps.push_back(cpuUs() - t0);
        }
        won = level.run.outcome() == scenes::play::LevelOutcome::Won;
        double window = 0, sum = 0, most = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            window += steps[i];
            sum += steps[i];
            if (i >= size_t(kSecondSteps)) window -= steps[i - kSecondSteps];
            if (i + 1 >= size_t(kSecondSteps)) most = std::max(most, window / kSecondSteps);
        }
        worst = most;
        mean = steps.empty() ? 0 : sum / double(steps.size());
    }
    state.counters["busiest_us_per_step"] = worst;
    state.counters["mean_us_per_step"] = mean;
    state.counters["steps_a_second_at_busiest"] = worst > 0 ? 1e6 / worst : 0;
    state.counters["won"] = won;
}

const int kRegistered = [] {
    struct Case {
        const char* name;
        game::GameMode mode;
        int index;
        bool busy;
        std::vector<int> crates;
    };
    // Track 13 is the level of breakable walls.
    const Case cases[] = {{"track_01", game::GameMode::Track, 0, false, {0, 50, 200, 800}},
                          {"track_13", game::GameMode::Track, 12, true, {0}}};
    for (const Case& c : cases)
        for (const char* prefix : {"BM_LevelStepVersusRawBullet/", "LevelStepOnce/"}) {
            auto* b =
                benchmark::RegisterBenchmark((std::string(prefix) + c.name).c_str(),
                                             BM_LevelStepVersusRawBullet, c.mode, c.index, c.busy);
            for (int n : c.crates) b->Arg(n);
            b->Unit(benchmark::kMillisecond)->Iterations(prefix[0] == 'B' ? 3 : 1);
        }
    benchmark::RegisterBenchmark("BM_LevelBusiestSecond/track_13", BM_LevelBusiestSecond,
                                 game::GameMode::Track, 12)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return 0;
}();

}  // namespace
