// A physics step of a real level against its raw-Bullet twin. Ours is the shipped level's world
// (its course meshes, props, breakable walls and trigger volumes, built by the level builder)
// with the first car driving from the spawn, stepped through the whole headless engine frame.
// Once everything has settled, the twin is copied from our Bullet world object by object: every
// shape, pose, mass, inertia, velocity, material and activation state, the car's chassis under
// a btRaycastVehicle whose ray caster skips its own chassis, and every trigger as a ghost
// object. Both then drive on for the same steps; `crates` puts that many resting boxes on a
// yard beside the course first.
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
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/CarDriver.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/LevelBuilder.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr int kSettleSteps = 250;   // 5 s: props and crates asleep, the car on its way
constexpr int kMeasureSteps = 300;  // 6 s of driving
const Vec3 kYard(-400, 150, -400);  // crates rest here, well away from the course

struct OurLevel {
    Harness h;
    CarController* car = nullptr;

    OurLevel(game::GameMode mode, int index, int crates) {
        auto results = game::LevelLoader::LoadMode(Application::ContentFile("levels"), mode);
        auto level = std::make_shared<game::LevelDefinition>(*results[size_t(index)].level);
        Instantiate(scenes::level::LevelTemplate(level));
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
        GameObject* root = GameObject::Create("Car");
        root->transform().SetPosition(level->spawn + Vec3(0, 0.4f, 0));
        root->transform().SetRotation(math::LookRotation(Vec3(1, 0, 0)));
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
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
        if (!body || !body->hasContactResponse()) return nullptr;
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

    RawLevel(btDiscreteDynamicsWorld& ours, const Rigidbody& car) {
        world.setGravity(ours.getGravity());
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world.getSolverInfo().m_numIterations = ours.getSolverInfo().m_numIterations;
        world.setForceUpdateAllAabbs(false);
        const auto& objects = ours.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) Copy(*objects[i], car);
        raycaster = std::make_unique<SkipSelfRaycaster>(world, chassis);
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
        auto b = std::make_unique<btRigidBody>(info);
        b->setCollisionFlags(flags);
        b->setLinearVelocity(ob->getLinearVelocity());
        b->setAngularVelocity(ob->getAngularVelocity());
        b->setCcdMotionThreshold(ob->getCcdMotionThreshold());
        b->setCcdSweptSphereRadius(ob->getCcdSweptSphereRadius());
        b->setAngularFactor(ob->getAngularFactor());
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
    void Step() {
        for (int i = 0; i < 4; ++i) vehicle->applyEngineForce(i < 2 ? 0 : 1500, i);
        world.stepSimulation(kDt, 0, kDt);
        for (auto& g : ghosts) benchmark::DoNotOptimize(g->getNumOverlappingObjects());
    }
};

// Settling is its own function, so a profiler counts the measured steps only.
__attribute__((noinline)) void SettleOurLevel(OurLevel& w) {
    for (int i = 0; i < kSettleSteps; ++i) w.h.Frame(kDt);
}
__attribute__((noinline)) void RunOurLevelSteps(OurLevel& w, int steps) {
    for (int i = 0; i < steps; ++i) w.h.Frame(kDt);
}
__attribute__((noinline)) void RunRawLevelSteps(RawLevel& w, int steps) {
    for (int i = 0; i < steps; ++i) w.Step();
}

void BM_LevelStepVersusRawBullet(benchmark::State& state, game::GameMode mode, int index) {
    const int crates = int(state.range(0));
    double ours = 1e30, raw = 1e30;
    int oursAwake = 0, rawAwake = 0, shapes = 0, triangles = 0;
    for (auto _ : state) {
        OurLevel level(mode, index, crates);
        SettleOurLevel(level);
        RawLevel twin(PhysicsWorld::Current().bulletWorld(), *level.car->rigidbody());
        shapes = twin.shapes;
        triangles = twin.triangles;
        auto t0 = Clock::now();
        RunOurLevelSteps(level, kMeasureSteps);
        ours = std::min(ours, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        oursAwake = level.awake();
        t0 = Clock::now();
        RunRawLevelSteps(twin, kMeasureSteps);
        raw = std::min(raw, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        rawAwake = twin.awake();
    }
    state.counters["ours_us_per_step"] = ours / kMeasureSteps;
    state.counters["raw_us_per_step"] = raw / kMeasureSteps;
    state.counters["ratio"] = ours / raw;
    state.counters["awake_ours"] = oursAwake;
    state.counters["awake_raw"] = rawAwake;
    state.counters["shapes"] = shapes;
    state.counters["triangles"] = triangles;
}

const int kRegistered = [] {
    struct Case {
        const char* name;
        game::GameMode mode;
        int index;
        std::vector<int> crates;
    };
    const Case cases[] = {{"track_01", game::GameMode::Track, 0, {0, 50, 200, 800}},
                          {"track_12", game::GameMode::Track, 11, {0}}};
    for (const Case& c : cases)
        for (const char* prefix : {"BM_LevelStepVersusRawBullet/", "LevelStepOnce/"}) {
            auto* b = benchmark::RegisterBenchmark((std::string(prefix) + c.name).c_str(),
                                                   BM_LevelStepVersusRawBullet, c.mode, c.index);
            for (int n : c.crates) b->Arg(n);
            b->Unit(benchmark::kMillisecond)->Iterations(prefix[0] == 'B' ? 3 : 1);
        }
    return 0;
}();

}  // namespace
