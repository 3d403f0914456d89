/*
 * Plays level intros built from small generated levels and follows the camera through waypoints
 * and pauses to the final swoop and the handover to the chase camera. Each session test sets up
 * its level through StartWith, which also runs the first frame and finds the intro, then steps
 * time to just before and just after an expected moment. Two further groups need no session: one
 * times a single waypoint, the other the black fade between tracks.
 */
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/cameras/LevelIntro.h"
#include "game/cameras/LevelIntroCameraPoint.h"
#include "game/cameras/TrackTransitionUIController.h"
#include "game/menu/LoadingManager.h"
#include "scenes/play/SessionParts.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

struct Point {
    // Without an end the waypoint has nowhere to move to and only its delay counts.
    bool hasEnd = true;
    float delay = 0.5f;
};

// A level that is only an intro: an anchor, the given waypoints (each 1 s, ending 100 units
// up) and the zoom point.
engine::Prefab IntroLevel(std::vector<Point> points) {
    // The points are captured by value because the level is built later, after this function has
    // returned.
    return {
        "IntroLevel", [points](engine::GameObject& root) {
            engine::GameObject* intro = engine::GameObject::Create("LevelIntro", &root.transform());
            // Created first, so the waypoints start at child index 1; the skip test relies on
            // that.
            engine::GameObject::Create("Anchor", &intro->transform());
            for (const Point& p : points) {
                engine::GameObject* w = engine::GameObject::Create("Waypoint", &intro->transform());
                w->transform().SetPosition(Vec3(0, 50, 0));
                if (p.hasEnd)
                    engine::GameObject::Create("End", &w->transform())
                        ->transform()
                        .SetPosition(Vec3(0, 150, 0));
                scenes::play::WaypointTiming t;
                t.translateDuration = t.rotateDuration = 1;
                // A linear ease makes the position predictable: half a second into the move from
                // 50 to 150 the camera is at 100.
                t.easePosition = engine::Ease::Linear;
                t.endDelayTime = p.delay;
                scenes::play::AttachWaypoint(*w, t);
            }
            scenes::play::AttachZoomPoint(
                *engine::GameObject::Create("ZoomPoint", &intro->transform()));
            // Attached last, when the anchor, waypoints and zoom point already exist as children.
            scenes::play::AttachIntro(*intro);
        }};
}

class LevelIntroTest : public PlaySessionTest {
  protected:
    void StartWith(std::vector<Point> points) {
        // The level list has to be replaced before Start, which loads the level from it.
        scenes::play::Content().levels = [points](GameMode) {
            return std::vector<engine::Prefab>{IntroLevel(points)};
        };
        Start(GameMode::Track, 0);
        h.Frame();
        intro = engine::FindFirstObjectByType<LevelIntro>();
        ASSERT_NE(intro, nullptr);
    }
    static engine::Transform& Cam() { return engine::Camera::main()->transform(); }
    // Handed over: chase camera on, camera on the pivot, car controllable, overlay gone.
    void ExpectHandedOver() {
        EXPECT_TRUE(intro->handedOver());
        EXPECT_TRUE(gm->chaseCamera->enabled());
        // A local position of zero puts the camera exactly on its parent, the pivot.
        EXPECT_EQ(Cam().localPosition(), Vec3(0));
        EXPECT_TRUE(Car()->canControl);
        EXPECT_FALSE(ui->popupIntro->activeSelf());
    }
    LevelIntro* intro = nullptr;
};

TEST_F(LevelIntroTest, WithoutWaypointsItGoesStraightToTheSwoopIn) {
    StartWith({});
    EXPECT_TRUE(ui->popupIntro->activeSelf());
    EXPECT_FALSE(gm->chaseCamera->enabled());
    EXPECT_FALSE(Car()->canControl);
    // The swoop starts at (0, 20, -6.5), but one frame of it has already run in StartWith, hence
    // the tolerances.
    EXPECT_NEAR(Cam().localPosition().y, 20, 0.5);
    EXPECT_NEAR(Cam().localPosition().z, -6.5, 0.2);
    // The swoop takes about 2 s: it is unfinished at 1.9 s and done by 2.05 s.
    h.Seconds(1.9);
    EXPECT_FALSE(intro->handedOver());
    h.Seconds(0.15);
    ExpectHandedOver();
}

TEST_F(LevelIntroTest, AWaypointWithoutAnEndOnlySpendsItsPause) {
    StartWith({{false, 0.5f}});
    h.Seconds(0.4);
    EXPECT_EQ(Cam().localPosition(), Vec3(0));  // still waiting, no swoop yet
    // 0.6 s in all, so the pause of 0.5 s is over and the swoop has only just left its height of
    // 20.
    h.Seconds(0.2);
    EXPECT_GT(Cam().localPosition().y, 15);
    h.Seconds(2);
    ExpectHandedOver();
}

TEST_F(LevelIntroTest, WaypointsPlayInOrderThenTheSwoopIn) {
    StartWith({{true, 0.25f}, {true, 0.25f}});
    h.Seconds(0.5);
    EXPECT_NEAR(Cam().position().y, 100, 2);  // halfway up the first move
    // Two waypoints take 2 * (1 + 0.25) = 2.5 s; at 3 s the swoop has been running for half a
    // second.
    h.Seconds(2.5);                           // both moves and pauses done
    EXPECT_GT(Cam().localPosition().y, 10);   // swooping in
    h.Seconds(2);
    ExpectHandedOver();
}

TEST_F(LevelIntroTest, SkipStopsTheMoveWhereItIsAndSwoopsIn) {
    StartWith({{true, 0.5f}});
    h.Seconds(0.5);
    auto* point =
        intro->transform().GetChild(1)->gameObject().GetComponent<LevelIntroCameraPoint>();
    ui->OnSkipIntro();
    EXPECT_FALSE(ui->popupIntro->activeSelf());
    // No frame has run since the skip, so this is the exact start of the swoop.
    EXPECT_EQ(Cam().localPosition(), Vec3(0, 20, -6.5f));
    // The waypoint's move would have ended by now. That it is still not completed shows that the
    // skip stopped it, rather than letting it run on unseen.
    h.Seconds(1);
    EXPECT_FALSE(point->isCompleted);
    h.Seconds(1.05);
    ExpectHandedOver();
    EXPECT_FALSE(point->isCompleted);
}

TEST_F(LevelIntroTest, AfterARestartOnlyTheShortDropPlays) {
    LoadingManager* loading =
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    // Set before the level starts, this marks a restart. The intro uses it up, as the check below
    // shows, so a later start would not count as one.
    loading->isIngame = true;
    StartWith({{true, 0.5f}});
    EXPECT_FALSE(ui->popupIntro->activeSelf());
    EXPECT_FALSE(loading->isIngame);
    // The short drop starts at half the swoop's height and lasts about 1 s; the waypoint in this
    // level is not played.
    EXPECT_NEAR(Cam().localPosition().y, 10, 0.3);
    h.Seconds(0.9);
    EXPECT_FALSE(intro->handedOver());
    h.Seconds(0.15);
    ExpectHandedOver();
}

struct MoveCase {
    // All in seconds; `completesAt` is the expected moment, checked 0.05 s to either side.
    float translate, rotate, completesAt;
};

class CameraPointTest : public ::testing::TestWithParam<MoveCase> {
  protected:
    engine::Harness h;
};

TEST_P(CameraPointTest, CompletesWithTheLongerOfMoveAndTurnTheTurnOnATie) {
    const MoveCase& c = GetParam();
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    engine::GameObject* w = engine::GameObject::Create("Waypoint");
    auto* point = w->AddComponent<LevelIntroCameraPoint>();
    point->translateDuration = c.translate;
    point->rotateDuration = c.rotate;
    engine::GameObject* end = engine::GameObject::Create("End", &w->transform());
    end->transform().SetPosition(Vec3(10, 0, 0));
    end->transform().SetRotation(engine::math::Euler(0, 90, 0));
    point->PlayAnimation(cam->transform());
    EXPECT_FALSE(point->isCompleted);
    h.Seconds(c.completesAt - 0.05);
    EXPECT_FALSE(point->isCompleted);
    h.Seconds(0.1);
    EXPECT_TRUE(point->isCompleted);
    // The position must be exact even when the turn is the longer part and reports the completion.
    EXPECT_LT(glm::distance(cam->transform().position(), Vec3(10, 0, 0)), 1e-3f);
}

// One case each for a longer move, a longer turn and a tie.
INSTANTIATE_TEST_SUITE_P(Durations, CameraPointTest,
                         ::testing::Values(MoveCase{2, 1, 2}, MoveCase{1, 2, 2},
                                           MoveCase{1, 1, 1}));

TEST(TrackTransitionTest, AFadeWithoutFadeInIsBlackAtOnceAndStillHoldsTheDark) {
    engine::Harness h;
    engine::GameObject* overlay = engine::GameObject::Create("Fade");
    overlay->AddComponent<engine::RectTransform>();
    auto* image = overlay->AddComponent<engine::Image>();
    auto* fade =
        engine::GameObject::Create("Transition")->AddComponent<TrackTransitionUIController>();
    fade->imageFade = image;
    // The order is fade in, fade out, hold: black for 0.5 s, then 0.3 s of fading, finished at 0.8
    // s. The checks fall at 0.45, 0.65 and 0.9 s.
    fade->SetDurations(0, 0.3f, 0.5f);
    fade->PlayFade();
    EXPECT_TRUE(fade->fadeInCompleted);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_EQ(image->color.r, 0);
    h.Seconds(0.45);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    h.Seconds(0.2);
    EXPECT_LT(image->color.a, 1);
    EXPECT_FALSE(fade->fadeOutCompleted);
    h.Seconds(0.25);
    EXPECT_TRUE(fade->fadeOutCompleted);
    // The finished fade also switches the overlay object off.
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
}  // namespace game::testing
