// The level builder: what a template makes when it is instantiated, and what the session's
// hooks are handed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "game/props/BreakableObstacle.h"
#include "game/props/C_Fragments.h"
#include "game/props/ExplosionController.h"
#include "game/props/MeteoriteController.h"
#include "game/props/Oscilation.h"
#include "game/props/Shake.h"
#include "game/props/WindTurbine.h"
#include "game/session/AutopilotDriver.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/LevelBuilder.h"
#include "scenes/level/LevelProps.h"

namespace scenes::level {
namespace {

using namespace engine;

// A small level with one of everything the hooks see.
std::shared_ptr<game::LevelDefinition> Fixture() {
    game::LevelLoadResult r = game::LevelLoader::Parse(R"({
      "format": 1, "id": "track_02", "mode": "track", "spawn": [-4, 20.6, 0],
      "timeAuthor": 30, "timeGold": 28, "timeSilver": 36,
      "splines": [{"name": "main", "points": [[0, 20, 0], [40, 20, 0], [80, 20, 20]],
                   "pieces": [{"kind": "asphaltWall", "from": 0, "to": 0.5},
                              {"kind": "tube", "from": 0.5, "to": 1, "rings": 3}]}],
      "props": [{"kind": "breakable", "name": "Gate", "position": [30, 21.5, 0], "size": [10, 3, 0.5],
                 "rows": 2, "columns": 4}],
      "landing": {"position": [100, 20, 30], "scale": 1.5, "effects": [[1, 0, 0], [0, 0, 1]]},
      "finishes": [{"name": "Finish", "position": [100, 21.5, 30], "size": [20, 3, 20]}],
      "outZones": [{"name": "Sea", "position": [0, -10, 0], "size": [1000, 10, 1000]},
                   {"name": "Side", "position": [0, 5, 60], "size": [100, 10, 10]}],
      "intro": [{"from": {"position": [0, 40, -40], "lookAt": [40, 20, 0]},
                 "to": {"position": [60, 50, -30], "rotation": [30, 0, 0]}, "duration": 2},
                {"from": {"position": [120, 40, 50], "lookAt": [100, 20, 30]},
                 "to": {"position": [90, 30, 10], "lookAt": [0, 20, 0]}}],
      "autopilot": {"route": "main", "hints": [{"at": 0, "speed": 12}]}
    })",
                                                       "track_02.json");
    EXPECT_TRUE(r.ok()) << r.Report();
    return std::make_shared<game::LevelDefinition>(std::move(*r.level));
}

TEST(LevelBuilder, TemplateBuildsOnlyWhenInstantiatedAndHandsEachPieceToItsHook) {
    Harness h;
    int levels = 0, finishes = 0, waypoints = 0, zooms = 0, intros = 0;
    std::vector<std::string> outZones;
    GameObject *platform = nullptr, *win = nullptr;
    size_t effects = 0;
    LevelHooks hooks;
    hooks.onLevel = [&](GameObject&, const game::LevelDefinition& d) {
        levels += d.id == "track_02";
    };
    hooks.onLandingPlatform = [&](GameObject& p, GameObject& w,
                                  const std::vector<ParticleSystem*>& fx) {
        platform = &p;
        win = &w;
        effects = fx.size();
    };
    hooks.onFinish = [&](GameObject&) { ++finishes; };
    hooks.onOutZone = [&](GameObject& o) { outZones.push_back(o.name); };
    hooks.onWaypoint = [&](GameObject&, const game::LevelWaypoint&) { ++waypoints; };
    hooks.onZoomPoint = [&](GameObject&) { ++zooms; };
    hooks.onIntro = [&](GameObject&) { ++intros; };

    Prefab level = LevelTemplate(Fixture(), hooks, {.looks = false});
    EXPECT_EQ(level.name, "track_02");
    EXPECT_EQ(levels, 0) << "nothing is built before the template is instantiated";
    EXPECT_EQ(h.world().FindAll<Spline>().size(), 0u);

    GameObject* root = Instantiate(level);
    h.Frame(0.02);
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(outZones, (std::vector<std::string>{"Sea", "Side"}));
    EXPECT_EQ(waypoints, 2);
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(intros, 1);

    // The win volume is a trigger two levels below the platform, sized by the platform's scale.
    ASSERT_TRUE(platform && win);
    EXPECT_EQ(win->transform().parent()->parent(), &platform->transform());
    auto* box = win->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(box->size.x, 18);
    EXPECT_EQ(effects, 2u);
    EXPECT_EQ(platform->transform().position(), Vec3(100, 20, 30));

    // The course pieces have built their meshes and colliders; the driver follows "main".
    for (SplineMesh* g : h.world().FindAll<SplineMesh>()) {
        SCOPED_TRACE(g->gameObject().name);
        EXPECT_GT(g->mesh()->vertexCount(), 0);
    }
    auto* driver = root->GetComponentInChildren<game::AutopilotDriver>();
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->route);
    EXPECT_EQ(driver->route->gameObject().name, "main");

    // The breakable keeps its bricks aside, inactive, until it breaks.
    auto* gate = root->GetComponentInChildren<game::BreakableObstacle>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->pieceContainer);
    EXPECT_FALSE(gate->pieceContainer->activeSelf());
    EXPECT_EQ(gate->pieceContainer->transform().childCount(), 8);
}

// The intro's children: an unused first child, the waypoints in order with their end poses
// under them, and the zoom point last.
TEST(LevelBuilder, IntroChildrenFollowTheWaypointLayout) {
    Harness h;
    GameObject* root = Instantiate(LevelTemplate(Fixture(), {}, {.looks = false}));
    Transform* intro = root->transform().Find("LevelIntro");
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->childCount(), 4);
    EXPECT_EQ(intro->GetChild(0)->gameObject().name, "Anchor");
    EXPECT_EQ(intro->GetChild(3)->gameObject().name, "ZoomPoint");
    Transform* first = intro->GetChild(1);
    ASSERT_EQ(first->childCount(), 1);
    Transform* end = first->GetChild(0);
    EXPECT_LT(glm::length(first->position() - Vec3(0, 40, -40)), 1e-3f);
    EXPECT_LT(glm::length(end->position() - Vec3(60, 50, -30)), 1e-3f);
    // The start pose looks at its point; the end pose keeps its authored angles.
    Vec3 look = glm::normalize(Vec3(40, 20, 0) - Vec3(0, 40, -40));
    EXPECT_GT(glm::dot(first->forward(), look), 0.999f);
    EXPECT_GT(glm::dot(end->rotation() * Vec3(0, 0, 1), math::Euler(30, 0, 0) * Vec3(0, 0, 1)),
              0.999f);
}

// A level file that fails keeps its slot as an empty template; the others keep their numbers.
// A car coming down steeply from a long flight must land on the target, not pass through its
// thin top: a car-sized box dropped at the speeds of the ramp levels stops on it.
TEST(LevelBuilder, FastLandingStopsOnTheTarget) {
    for (float fall : {20.0f, 30.0f, 40.0f}) {
        SCOPED_TRACE(fall);
        Harness h;
        Instantiate(LevelTemplate(Fixture(), {}, {.looks = false}));
        GameObject* car = GameObject::Create("Car");
        car->transform().SetPosition(Vec3(100, 22, 30));  // the target's top is at y 20
        car->AddComponent<BoxCollider>()->size = Vec3(1.7f, 0.6f, 4.1f);
        auto* body = car->AddComponent<Rigidbody>();
        body->SetMass(1250);
        h.Frame(0.02);
        body->SetVelocity(Vec3(0, -fall, 0));
        h.Seconds(1, 0.02);
        EXPECT_GT(car->transform().position().y, 19.5f);
    }
}

TEST(LevelBuilder, BrokenFileKeepsItsSlotEmpty) {
    Harness h;
    auto dir = std::filesystem::temp_directory_path() / "velkaro_level_slots";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "track_01.json") << "{ broken";
    std::ofstream(dir / "track_02.json") << R"({
      "format": 1, "mode": "track", "spawn": [0, 1, 0],
      "timeAuthor": 30, "timeGold": 28, "timeSilver": 36,
      "splines": [{"name": "main", "points": [[0, 0, 0], [50, 0, 0]], "pieces": [{"kind": "dot"}]}],
      "landing": {"position": [60, 0, 0]}, "autopilot": {"route": "main", "hints": [{"at": 0, "speed": 9}]}})";
    std::vector<std::string> problems;
    auto templates =
        LevelTemplates(dir.string(), game::GameMode::Track, {}, {.looks = false}, &problems);
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_FALSE(templates[0]);
    EXPECT_TRUE(templates[1]);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("track_01.json: /: expected a key at line 1"), std::string::npos)
        << problems[0];
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace scenes::level

namespace scenes::level {
namespace {

// Each kind of prop carries its authored values onto the component that runs it.
// A brick knocked off the course over the sea is taken out once well under the water, rather
// than falling (and being simulated) for ever; the bricks left on the course stay.
TEST(LevelProps, APieceKnockedIntoTheSeaIsTakenOutWellUnderIt) {
    Harness h;
    GameObject* root = Instantiate(LevelTemplate(Fixture(), {}, {.looks = false}));
    h.Frame(0.02);
    Transform* pieces = root->transform().Find("Props/Gate/GatePieces");
    ASSERT_NE(pieces, nullptr);
    pieces->gameObject().SetActive(true);
    std::vector<Rigidbody*> bricks = pieces->gameObject().GetComponentsInChildren<Rigidbody>();
    ASSERT_EQ(bricks.size(), 8u);
    Rigidbody* flung = bricks[0];
    flung->transform().SetPosition(Vec3(30, 21.5f, -40));  // off the side of the course
    flung->SetVelocity(Vec3(0, 0, -10));
    float sea = game::LevelDefinition{}.oceanHeight;
    bool gone = false;
    for (int i = 0; i < 600 && !gone; ++i) {
        float y = flung->transform().position().y;
        h.Frame(0.02);
        gone = !flung->gameObject().activeSelf();
        if (!gone) {
            EXPECT_GT(y, sea - 40) << "still falling well under the sea";
        }
    }
    EXPECT_TRUE(gone);
    EXPECT_LT(flung->transform().position().y, sea - 20);
    for (size_t i = 1; i < bricks.size(); ++i) EXPECT_TRUE(bricks[i]->gameObject().activeSelf());
}

TEST(LevelProps, AuthoredValuesReachTheirComponents) {
    Harness h;
    Transform& parent = GameObject::Create("Props")->transform();
    auto make = [&](game::LevelPropKind kind) {
        game::LevelProp p;
        p.kind = kind;
        p.name = "P";
        p.pose.position = Vec3(1, 2, 3);
        p.speed = 75;
        p.radius = 7;
        p.power = 900;
        p.k = 42;
        p.springMass = 2;
        p.drag = 0;
        p.amplitude = 3;
        p.count = 6;
        p.mass = 11;
        p.duration = 9;
        return BuildProp(parent, p, false);
    };
    auto* turbine = make(game::LevelPropKind::Turbine)->GetComponentInChildren<game::WindTurbine>();
    ASSERT_NE(turbine, nullptr);
    EXPECT_EQ(turbine->speed, 75);
    EXPECT_TRUE(turbine->bladeRigidbody);

    auto* mine = make(game::LevelPropKind::Mine)->GetComponent<game::ExplosionController>();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->radius, 7);
    EXPECT_EQ(mine->power, 900);

    GameObject* bob = make(game::LevelPropKind::Oscillating);
    auto* spring = bob->GetComponent<game::Oscilation>();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->k, 42);
    EXPECT_EQ(spring->m, 2);
    ASSERT_TRUE(spring->target);
    EXPECT_FLOAT_EQ(spring->target->position().y - bob->transform().position().y, 3);

    GameObject* crates = make(game::LevelPropKind::Crates);
    EXPECT_EQ(crates->GetComponentsInChildren<game::C_Fragments>().size(), 6u);
    EXPECT_EQ(crates->transform().GetChild(0)->gameObject().GetComponent<Rigidbody>()->mass(), 11);

    auto* rock = make(game::LevelPropKind::Meteorite)->GetComponent<game::MeteoriteController>();
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->transform().localScale(), Vec3(14));

    auto* shake = make(game::LevelPropKind::Shaking)->GetComponent<game::Shake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->duration, 9);
    EXPECT_TRUE(shake->start);
}

}  // namespace
}  // namespace scenes::level
