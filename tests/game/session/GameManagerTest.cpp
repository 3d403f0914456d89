/*
 * Starts play sessions through the shared fixture and checks what the game manager sets up and how
 * it reacts: level and sky, car spawn, vehicle hooks, restart, delayed actions and a mode without
 * levels. Tests that need their own levels replace the content function before Start, because the
 * level is instantiated during Start. After that they read gm, Car() and the recorded analytics
 * events, and move time on through h. The reward table is checked on its own, without a session.
 */
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/customize/CarCustomizeKeeper.h"
#include "game/customize/CarCustomizeStore.h"
#include "game/session/TrackLevel.h"
#include "scenes/play/SessionParts.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

// One row of the level table. The index is the zero-based level asked for, while sky is a position
// in the manager's skybox array.
struct LevelChoiceCase {
    GameMode mode;
    int index;
    std::string level;  // the template instantiated
    int sky;
};

class LevelChoiceTest : public PlaySessionTest,
                        public ::testing::WithParamInterface<LevelChoiceCase> {};

TEST_P(LevelChoiceTest, PicksTemplateSkyAndOutZonesByModeAndIndex) {
    const LevelChoiceCase& c = GetParam();
    // The two modes get lists of different length and prefix, so a template taken from the wrong
    // mode shows up in the instance's name.
    scenes::play::Content().levels = [](GameMode m) {
        return m == GameMode::Track ? NamedLevels("T", 15) : NamedLevels("R", 5);
    };
    Start(c.mode, c.index);
    ASSERT_TRUE(gm->levelInstance);
    EXPECT_EQ(gm->levelInstance->name, c.level + "(Clone)");
    EXPECT_EQ(gm->levelInstance->transform().parent(), gm->tfTrack.Get());
    EXPECT_EQ(engine::RenderSettings::skybox, gm->arSkyboxMat[size_t(c.sky)]);
    EXPECT_EQ(gm->goOutZoneTrack->activeSelf(), c.mode == GameMode::Track);
    EXPECT_EQ(gm->goOutZoneFallBreak->activeSelf(), c.mode == GameMode::FallBreak);
    const auto* start = LastEvent("level_status");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Param(*start, "action_name"), "_start");
    // The reported level counts from 1 and does not wrap with the template: index 16 instantiates
    // T1 but is reported as "17".
    EXPECT_EQ(Param(*start, "level"), std::to_string(c.index + 1));
}

// Indexes past the end of a list wrap round: 16 with 15 track templates gives 16 - 15 = 1, so T1,
// and 7 with 5 ramp templates gives 7 - 5 = 2, so R2. Index 14 is the last track level before
// wrapping.
INSTANTIATE_TEST_SUITE_P(Levels, LevelChoiceTest,
                         ::testing::Values(LevelChoiceCase{GameMode::Track, 5, "T5", 1},
                                           LevelChoiceCase{GameMode::Track, 16, "T1", 0},
                                           LevelChoiceCase{GameMode::Track, 14, "T14", 2},
                                           LevelChoiceCase{GameMode::FallBreak, 7, "R2", 3}));

TEST_F(PlaySessionTest, RampModeGivesEveryCarMeshColliderTheRampMaterial) {
    Start(GameMode::FallBreak, 0);
    auto meshes = engine::VehicleSystem::Current().playerMeshColliders();
    // Without this check an empty list would let the loop below pass without testing a material.
    ASSERT_FALSE(meshes.empty());
    for (auto* m : meshes) EXPECT_EQ(m->sharedMaterial(), gm->matFallBreak);
}

TEST_F(PlaySessionTest, TrackModeLeavesTheCarsOwnMaterials) {
    Start(GameMode::Track, 0);
    for (auto* m : engine::VehicleSystem::Current().playerMeshColliders())
        EXPECT_NE(m->sharedMaterial(), gm->matFallBreak);
}

TEST_F(PlaySessionTest, CarSpawnsAtTheSpawnPointFacingPlusXWhateverItsRotation) {
    Start(GameMode::Track, 0);
    ASSERT_NE(Car(), nullptr);
    // The spawn point is turned 53 degrees away from the +X heading. That makes the next check
    // meaningful: a car that copied the spawn point's rotation would fail it.
    EXPECT_NEAR(engine::math::Angle(gm->posSpawn->rotation(), engine::math::Euler(0, 90, 0)), 53,
                0.1);
    EXPECT_LT(engine::math::Angle(Car()->transform().rotation(), engine::math::Euler(0, 90, 0)),
              0.01f);
    EXPECT_LT(glm::distance(Car()->transform().position(), gm->posSpawn->position()), 1e-3f);
    // Vehicle hook 1: the camera follows the new car.
    EXPECT_EQ(gm->chaseCamera->target.Get(), Car()->rigidbody());
}

// The wheel hook is called by hand, so no frame passes between setting the brake and reading the
// drag. The limit itself counts as braking: 0.04 leaves the drag at 0.01, while 0.05 raises it to
// 1.
TEST_F(PlaySessionTest, BrakingDragNeedsBrakeAtLeastFiveHundredthsAndAGroundedWheel) {
    Start(GameMode::Track, 0);
    h.Seconds(1);  // settle on the start platform
    engine::CarController* car = Car();
    auto& vehicles = engine::VehicleSystem::Current();
    // Drag also depends on ground contact, so a car still in the air would make the 0.05 case fail
    // for the wrong reason.
    ASSERT_TRUE(car->AnyWheelGrounded());
    car->input.brake = 0.04f;
    vehicles.onWheelStep(*car);
    EXPECT_FLOAT_EQ(car->rigidbody()->drag, 0.01f);
    car->input.brake = 0.05f;
    vehicles.onWheelStep(*car);
    EXPECT_FLOAT_EQ(car->rigidbody()->drag, 1.0f);
    gm->isGameEnd = true;  // vehicle hook 3
    EXPECT_TRUE(vehicles.vetoReset(*car));
}

TEST_F(PlaySessionTest, RestartWithoutAnAllowedAdReloadsAtOnceAndSendsNoAdEvent) {
    Start(GameMode::Track, 2);
    // This reference turns false once its object is destroyed, which is how the test sees that the
    // old manager went away with its scene.
    engine::Ref<GameManager> first(gm);
    ForbidInterstitials();
    gm->RestartScene();
    const auto* click = LastEvent("click_button");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(Param(*click, "level"), "3");
    h.Frame();
    EXPECT_FALSE(first);
    ASSERT_TRUE(GameManager::Instance);
    // The new manager's car hooks survive the old manager's teardown.
    EXPECT_TRUE(engine::VehicleSystem::Current().onPlayerSpawned);
    EXPECT_EQ(GameManager::Instance->chaseCamera->target.Get(), Car()->rigidbody());
    // The event's name could sit in any string parameter, so all recorded events are searched, not
    // just the last one.
    for (const auto& e : fakes.analytics->events) {
        for (const auto& p : e.parameters) {
            if (auto* s = std::get_if<std::string>(&p.value)) {
                EXPECT_NE(*s, "replay_instant");
            }
        }
    }
}

TEST_F(PlaySessionTest, DelayedActionsCountScaledTimeAndStandStillWhilePaused) {
    Start(GameMode::Track, 0);
    int runs = 0;
    // The delay is 1 s of scaled time. Half a second passes, the 3 s at scale 0 add nothing, and
    // another 0.55 s brings the total to 1.05 s, just past the limit. The last 2 s show that the
    // action does not repeat.
    gm->DelayDoFunction(1, [&] { ++runs; });
    h.Seconds(0.5);
    engine::Time::SetTimeScale(0);
    h.Seconds(3);
    EXPECT_EQ(runs, 0);
    engine::Time::SetTimeScale(1);
    h.Seconds(0.55);
    EXPECT_EQ(runs, 1);
    h.Seconds(2);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PlaySessionTest, AModeWithoutLevelsGoesBackToTheMenuWithAMessage) {
    // Track mode has an empty list while ramp mode has five levels, so falling back on the other
    // mode's levels would be noticed.
    scenes::play::Content().levels = [](GameMode m) {
        return m == GameMode::Track ? std::vector<engine::Prefab>{} : NamedLevels("R", 5);
    };
    // The menu has to be registered before Start, since the manager asks for that scene when it
    // finds no level.
    scenes::RegisterMenuScene(h.engine().scenes());
    Start(GameMode::Track, 3);
    EXPECT_FALSE(gm->levelInstance);
    EXPECT_TRUE(Logged("Level load failed: no level template for track level 4"));
    EXPECT_EQ(LastEvent("level_status"), nullptr) << "a level that is not there never started";
    h.Frames(5);
    EXPECT_EQ(h.engine().scenes().GetActiveScene().buildIndex, scenes::kMenuScene);
    // The message is looked up after the menu has become active, so finding it proves that it
    // outlived the change of scene. The reference then turns false when the message is destroyed,
    // after about 4 s and one more frame.
    engine::Ref<engine::GameObject> message;
    for (auto* t : engine::FindObjectsByType<engine::Canvas>())
        if (t->gameObject().name == "ScreenMessage") message = &t->gameObject();
    ASSERT_TRUE(message);
    h.Seconds(4.1);
    h.Frame();
    EXPECT_FALSE(message);  // gone with its time
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PlaySessionTest, ALevelsSpawnPointMovesWhereTheCarStarts) {
    scenes::play::Content().levels = [](GameMode) {
        return std::vector<engine::Prefab>{{"Far", [](engine::GameObject& root) {
                                                // The level brings its own child named SpawnPoint.
                                                // Its local offset is also the world position
                                                // expected of the car below, so the level root has
                                                // to sit at the origin.
                                                engine::GameObject::Create("SpawnPoint",
                                                                           &root.transform())
                                                    ->transform()
                                                    .SetLocalPosition(engine::Vec3(50, 3, 7));
                                                scenes::play::AttachLevelRoot(root);
                                            }}};
    };
    Start(GameMode::Track, 0);
    EXPECT_LT(glm::distance(Car()->transform().position(), engine::Vec3(50, 3, 7)), 1e-3f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PlaySessionTest, OutOfZoneVolumesSettleUnderTheLoadedLevel) {
    scenes::play::Content().levels = [](GameMode) {
        return std::vector<engine::Prefab>{
            {"High", [](engine::GameObject& root) {
                 engine::GameObject* deck = engine::GameObject::Create("Deck", &root.transform());
                 deck->transform().SetPosition(engine::Vec3(500, 100, 40));
                 deck->AddComponent<engine::BoxCollider>()->size = engine::Vec3(100, 2, 20);
             }}};
    };
    Start(GameMode::Track, 0);
    // The height is read after a fixed step because the volumes are settled there, once the
    // level's colliders exist.
    h.Frame(0.02);  // the first fixed step
    engine::Vec3 at = gm->goOutZoneTrack->transform().position();
    // The deck is 2 high and centred at y 100, so its underside is at 99 and the volume belongs 15
    // below that, at 84. In x and z it lies under the deck's centre, at 500 and 40.
    EXPECT_NEAR(at.y, 99 - 15, 0.01);
    EXPECT_NEAR(at.x, 500, 0.01);
    EXPECT_NEAR(at.z, 40, 0.01);
}

}  // namespace
}  // namespace game::testing

namespace game {
namespace {

// Levels count from 1 here. Anything below gets the first amount, so -3 and 0 pay 210, and
// anything above 15 gets the last one, so 16 and 99 pay 1200.
TEST(TrackCommonDataTest, RewardCashForLevelClampsToTheFirstAndLastAmounts) {
    for (auto [level, cash] : std::vector<std::pair<int, int>>{
             {-3, 210}, {0, 210}, {1, 210}, {2, 270}, {9, 680}, {15, 1200}, {16, 1200}, {99, 1200}})
        EXPECT_EQ(TrackCommonData::GetRewardCashForLevel(level), cash) << level;
}

}  // namespace
}  // namespace game

namespace game::testing {
namespace {

// What the player bought in the garage is on the car the level spawns.
TEST_F(PlaySessionTest, TheSpawnedCarWearsItsBoughtCustomisation) {
    CarCustomizeProperty bought;
    bought.carId = "Sedan";
    bought.mainColor = engine::Color(0.1f, 0.8f, 0.2f, 1);
    // The look is saved before Start because the car is spawned and dressed during it. A failed
    // save stops the test here rather than at the colour comparison.
    ASSERT_TRUE(CarCustomizeStore::Save(bought));
    scenes::play::Content().levels = [](GameMode) { return NamedLevels("L", 3); };
    Start(GameMode::Track, 0);
    ASSERT_NE(Car(), nullptr);
    auto* keeper = Car()->gameObject().GetComponent<CarCustomizeKeeper>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->property.mainColor, bought.mainColor);
}

}  // namespace
}  // namespace game::testing
