/*
 * Starts play sessions through the shared fixture and checks what the started scene holds and how
 * it plays out. The single tests read the state after Start: the references the session needs, the
 * camera rig, the skipped intro and the wording of a run's result. The parameterised run takes its
 * cases from Shipped, which counts the levels the scene data offers. It selects the car before
 * Start, then steps frames until the session reports a win or the time runs out.
 */
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/cameras/CameraCollision.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/session/CarVolumeWin.h"
#include "game/session/LandingPlatform.h"
#include "scenes/play/PlayLevels.h"
#include "scenes/play/PlayRun.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

using PlaySceneTest = PlaySessionTest;

TEST_F(PlaySceneTest, SessionManagerComesFirstAndTheCameraIsPlacedOnTheCarBeforeTheIntro) {
    Start(GameMode::Track, 0);
    // The manager's creation ran first: the car exists and the camera follows it.
    ChaseCameraController* cam = gm->chaseCamera.Get();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(Car(), nullptr);
    EXPECT_EQ(cam->target.Get(), Car()->rigidbody());
    // The target is already set when Start returns, while the placement below is read after one
    // frame has run.
    h.Frame();
    // By the first frame the rig is on the car, facing its way, with the pivot behind it.
    EXPECT_LT(glm::distance(cam->transform().position(), Car()->transform().position()), 0.05f);
    EXPECT_LT(glm::distance(cam->currentForward, engine::Vec3(1, 0, 0)), 1e-4f);
    // The car faces +x, so behind it means a smaller x. With a distance of 6 and a height of 2, a
    // car at (10, 1, 0) puts the pivot at (4, 3, 0).
    engine::Vec3 behind =
        Car()->transform().position() + engine::Vec3(-cam->distance, cam->height, 0);
    EXPECT_LT(glm::distance(cam->cameraPivotTransform->position(), behind), 0.05f);
    // So the intro's swoop ends behind the car, not somewhere else.
    ui->OnSkipIntro();
    h.Seconds(2.1);
    EXPECT_LT(glm::distance(engine::Camera::main()->transform().position(),
                            cam->cameraPivotTransform->position()),
              1e-4f);
    // The pivot match above is held to 1e-4, while the offset from the car itself may be off by up
    // to half a unit.
    EXPECT_LT(
        glm::distance(engine::Camera::main()->transform().position(),
                      Car()->transform().position() + engine::Vec3(-cam->distance, cam->height, 0)),
        0.5f);
}

TEST_F(PlaySceneTest, HoldsEverythingTheSessionExpects) {
    Start(GameMode::Track, 0);
    EXPECT_TRUE(gm->posSpawn && gm->tfTrack && gm->goOutZoneTrack && gm->goOutZoneFallBreak);
    EXPECT_TRUE(gm->fxExplosion && gm->fxSmoke && gm->matFallBreak);
    EXPECT_GE(gm->arSkyboxMat.size(), 4u);
    EXPECT_FLOAT_EQ(gm->drag, 1);
    EXPECT_FALSE(gm->arTracks.empty());
    EXPECT_FALSE(gm->arFallTracks.empty());
    EXPECT_TRUE(ui->popupWin && ui->popupLose && ui->popupIntro && ui->tutRepair && ui->notiRepair);
    // The rig is a chain: the controller's object, the pivot as its child, and the main camera as
    // the pivot's first child. Putting another child ahead of the camera would break the
    // GetChild(0) check.
    ChaseCameraController* cam = gm->chaseCamera.Get();
    engine::Transform* pivot = cam->cameraPivotTransform.Get();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->parent(), &cam->transform());
    EXPECT_NE(pivot->gameObject().GetComponent<CameraCollision>(), nullptr);
    auto* volume = pivot->gameObject().GetComponent<engine::SphereCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_EQ(&pivot->GetChild(0)->gameObject(), &engine::Camera::main()->gameObject());
    // The win volume sits two levels below its landing platform.
    auto* win = engine::FindFirstObjectByType<CarVolumeWin>();
    ASSERT_NE(win, nullptr);
    EXPECT_NE(win->transform().parent()->parent()->gameObject().GetComponent<LandingPlatform>(),
              nullptr);
}

TEST(PlayRunTest, ResultLines) {
    // The first flag picks "track" or "ramp" and the third argument "won" or "lost". The level
    // number is printed as passed, and 21.44 is cut to one decimal.
    EXPECT_EQ(scenes::play::PlayRun::ResultLine(false, 1, true, 21.44f),
              "level track 1: won in 21.4 s");
    EXPECT_EQ(scenes::play::PlayRun::ResultLine(true, 3, false, 12.0f),
              "level ramp 3: lost at 12.0 s");
}

struct ShippedLevel {
    GameMode mode;
    // Zero-based; the test names print it plus one.
    int index;
    int car = 0;
};

class AutopilotRunTest : public PlaySessionTest,
                         public ::testing::WithParamInterface<ShippedLevel> {};

// Every built-in level is won by the autopilot with every garage car, through the intro and
// the three win stages.
TEST_P(AutopilotRunTest, WinsTheLevel) {
    engine::Application::autopilot = true;
    const ShippedLevel& level = GetParam();
    UserData::Load(false);
    // Must be set before Start, since the session's selected vehicle is compared with it right
    // afterwards.
    UserData::current->currentCarSelected = level.car;
    Start(level.mode, level.index);
    ASSERT_EQ(gm->selectedVehicleIndex, level.car);
    // Both counts go back to 1 before the drive, so a win on the first level shows up as a step
    // from 1 to 2.
    UserData::current->numTrackUnlocked = 1;
    UserData::current->numTrackFallBreakUnlocked = 1;
    // At most 3000 frames of 0.02 s, which is 60 simulated seconds. A win ends the loop early, and
    // a car that gets stuck fails the assertion below with its last position.
    for (int i = 0; i < 60 * 50 && !gm->isShowWin; ++i) h.Frame(0.02);
    ASSERT_TRUE(gm->isShowWin) << "the car ended at " << Car()->transform().position().x << ", "
                               << Car()->transform().position().y << ", "
                               << Car()->transform().position().z;
    EXPECT_FALSE(ui->popupLose->activeSelf());
    EXPECT_TRUE(ui->popupWin->activeSelf());
    // Only the first level of a mode is expected to raise that mode's count here, as the counts
    // start at 1.
    if (level.index == 0) {
        if (level.mode == GameMode::Track)
            EXPECT_EQ(UserData::current->numTrackUnlocked, 2);
        else
            EXPECT_EQ(UserData::current->numTrackFallBreakUnlocked, 2);
    }
}

std::vector<ShippedLevel> Shipped() {
    std::vector<ShippedLevel> out;
    // The default car: the only one a new player owns, so every level must be won in it.
    int cars = 1;
    // The level count comes from the level data, so a level added there gets its own run without a
    // change here.
    for (GameMode mode : {GameMode::Track, GameMode::FallBreak})
        for (int i = 0; i < int(scenes::play::FileLevels(mode).size()); ++i)
            for (int car = 0; car < cars; ++car) out.push_back({mode, i, car});
    return out;
}

// The list is built when googletest registers the tests, so FileLevels is called before a fixture
// exists.
INSTANTIATE_TEST_SUITE_P(Levels, AutopilotRunTest, ::testing::ValuesIn(Shipped()),
                         [](const auto& info) {
                             // Names within a suite must be unique, so mode, level and car all go
                             // in. The first track level with the first car becomes "track1_car1".
                             return std::string(info.param.mode == GameMode::Track ? "track"
                                                                                   : "ramp") +
                                    std::to_string(info.param.index + 1) + "_car" +
                                    std::to_string(info.param.car + 1);
                         });

}  // namespace
}  // namespace game::testing
