/*
 * Follows a car body with the chase camera rig and checks the heading, the look angles and the
 * pivot position. Each test first calls Build, which fills the members that the other helpers rely
 * on. Velocities and touches are then fed in one frame at a time, and the controller's public
 * state is read back. The current user data is global, so Build replaces it before the rig exists.
 * The last test calls the collision component directly and compares the pivot with its own ray
 * arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/cameras/CameraCollision.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/profile/UserData.h"
#include "tests/engine/ui/UiFixture.h"

namespace game {
namespace {

using engine::TouchPhase;
using engine::Vec3;
namespace math = engine::math;

// A floating body to follow, a rig built as the play scene builds it, and a button-sized image
// at the screen's left end for touches that begin over the interface.
class ChaseCameraTest : public engine::testing::UiTest {
  protected:
    // May be called again within one test: it makes a second car and rig and points the members at
    // them, without destroying the earlier pair.
    void Build(GameMode mode = GameMode::Track) {
        UserData::current = std::make_unique<UserData>();
        UserData::current->currentModeSelected = mode;
        h.world().BeginBatch();  // as a scene load: values first, then the creation hooks
        engine::GameObject* car = engine::GameObject::Create("Car");
        car->transform().SetPosition(Vec3(10, 2, 5));
        // A yaw of 90 turns the car's forward from +Z to +X, which is why the tests expect a
        // heading of (1, 0, 0).
        car->transform().SetRotation(math::Euler(0, 90, 0));
        body = car->AddComponent<engine::Rigidbody>();
        // Without gravity the car moves only as Drive tells it.
        body->SetUseGravity(false);
        engine::GameObject* rig = engine::GameObject::Create("ChaseCamera");
        pivot = &engine::GameObject::Create("Pivot", &rig->transform())->transform();
        pivot->gameObject().AddComponent<CameraCollision>();
        engine::GameObject::Create("Main Camera", pivot);
        cam = rig->AddComponent<ChaseCameraController>();
        // Must be set before EndBatch, because the creation hooks already place the pivot.
        cam->cameraPivotTransform = pivot;
        cam->onAirClampPitch = {-20, 30};
        cam->target = body;  // the session manager spawns the car first
        h.world().EndBatch();
        ImageAt("Button", root(), {-450, 0}, {100, 500});
    }

    // Runs `frames` frames with the car moving at `v`.
    void Drive(const Vec3& v, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Set again before every frame, so each one starts from exactly `v` whatever the last
            // physics step left.
            body->SetVelocity(v);
            h.Frame();
        }
    }
    // One touch event per frame: the phase is queued first, then the frame that consumes it runs.
    // The finger number ties the events of one drag together.
    void Finger(engine::Vec2 p, TouchPhase phase, const Vec3& v = Vec3(0), int finger = 1) {
        engine::Input::SimulateTouch(finger, p, phase);
        Drive(v);
    }

    engine::Rigidbody* body = nullptr;
    engine::Transform* pivot = nullptr;
    ChaseCameraController* cam = nullptr;
};

TEST_F(ChaseCameraTest, ModeSetsTheHeightAndCreationPlacesTheRigBehindTheCar) {
    for (GameMode mode : {GameMode::Track, GameMode::FallBreak}) {
        Build(mode);
        // Only the height depends on the mode; the distance of 6 behind the car is the same in
        // both.
        float h = mode == GameMode::Track ? 5 : 10;
        EXPECT_FLOAT_EQ(cam->height, h);
        EXPECT_LT(glm::distance(cam->transform().position(), Vec3(10, 2, 5)), 1e-4f);
        EXPECT_LT(glm::distance(cam->currentForward, Vec3(1, 0, 0)), 1e-4f);
        EXPECT_LT(glm::distance(pivot->localPosition(), Vec3(0, h, -6)), 1e-4f);
        // The pivot looks at the rig's origin.
        Vec3 toRig = glm::normalize(cam->transform().position() - pivot->position());
        // A dot product above 0.9999 allows an error of about 0.8 degrees.
        EXPECT_GT(glm::dot(pivot->forward(), toRig), 0.9999f);
        EXPECT_EQ(cam->cameraTransform.Get(), pivot->GetChild(0));
    }
}

// The speed used is exactly 2, so the limit itself still counts as slow: no automatic pitch and no
// return to centre.
TEST_F(ChaseCameraTest, BelowTwoUnitsPerSecondDragTurnsTheViewAndNothingDriftsBack) {
    Build();
    Vec3 slow(2, 0, 0);
    Finger({600, 250}, TouchPhase::Began, slow);
    Finger({650, 270}, TouchPhase::Moved, slow);
    float yaw = cam->addedLookYaw, pitch = cam->addedLookPitch;
    // Yaw is frame time x pixels x 10, here for 50 pixels. Pitch uses the same factor with the
    // opposite sign, for 20 pixels.
    EXPECT_NEAR(yaw, engine::Harness::kFrame * 50 * 10, 1e-3);
    EXPECT_NEAR(pitch, -engine::Harness::kFrame * 20 * 10, 1e-3);
    Finger({650, 270}, TouchPhase::Ended, slow);
    Drive(slow, 60);
    EXPECT_FLOAT_EQ(cam->addedLookYaw, yaw);
    EXPECT_FLOAT_EQ(cam->addedLookPitch, pitch);
    EXPECT_FLOAT_EQ(cam->speedLookPitch, 0);
    // The rig stays on the car and turns with the drag.
    EXPECT_LT(glm::distance(cam->transform().position(), body->transform().position()), 1e-3f);
    // Above the limit the same stored angles do fade out, so the stillness before came from the
    // low speed.
    Drive(Vec3(20, 0, 0), 120);
    EXPECT_NEAR(cam->addedLookYaw, 0, 0.05);
}

TEST_F(ChaseCameraTest, HeldFingerKeepsTheDragAnglesAndTheAutomaticPitch) {
    Build();
    Vec3 fast(20, 0, 0);
    Drive(fast, 30);
    float autoPitch = cam->speedLookPitch;
    Finger({600, 250}, TouchPhase::Began, fast);
    Finger({700, 250}, TouchPhase::Moved, fast);
    float yaw = cam->addedLookYaw;
    // Makes sure there is an angle to keep; with a yaw near zero the equality below would prove
    // nothing.
    ASSERT_GT(yaw, 10);
    Finger({700, 250}, TouchPhase::Stationary, fast);
    Drive(fast, 30);  // the finger is still stored
    EXPECT_FLOAT_EQ(cam->addedLookYaw, yaw);
    // Compared with the value from before the touch: the held finger freezes the automatic pitch
    // too.
    EXPECT_FLOAT_EQ(cam->speedLookPitch, autoPitch);
    Finger({700, 250}, TouchPhase::Canceled, fast);  // cancelled ends the drag like ended
    Drive(fast, 120);
    EXPECT_NEAR(cam->addedLookYaw, 0, 0.05);
}

TEST_F(ChaseCameraTest, AFingerThatBeginsOnTheInterfaceNeverTurnsTheCamera) {
    Build();
    Finger({50, 250}, TouchPhase::Began);  // on the button
    // The finger has left the button by now, but where it began decides for the whole drag.
    Finger({600, 250}, TouchPhase::Moved);
    Finger({800, 100}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(cam->addedLookYaw, 0);
    EXPECT_FLOAT_EQ(cam->addedLookPitch, 0);
    // A rejected finger is not stored, so its later moves have no previous point to be measured
    // from.
    EXPECT_TRUE(cam->previousTouchPoints.empty());
}

TEST_F(ChaseCameraTest, DragPitchStaysInsideTheClampAndYawIsUnbounded) {
    Build();
    Finger({600, 250}, TouchPhase::Began);
    // Twenty moves of 300 pixels on both axes, ending at (6600, -5750).
    for (int i = 1; i <= 20; ++i) Finger({600.0f + i * 300, 250.0f - i * 300}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(cam->addedLookPitch, 30);
    EXPECT_GT(cam->addedLookYaw, 360);
    // Goes on from that end point, so x does not change and only the pitch is driven, now towards
    // the lower limit.
    for (int i = 1; i <= 40; ++i) Finger({6600, -5750.0f + i * 300}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(cam->addedLookPitch, -20);
}

TEST_F(ChaseCameraTest, ClimbingKeepsTheHeadingLevelAndRaisesThePitchFallingTiltsItDown) {
    Build();
    Vec3 up = glm::normalize(Vec3(1, 0.5f, 0)) * 30.0f;
    Drive(up, 240);
    EXPECT_NEAR(cam->currentForward.y, -0.0001f, 1e-4);
    // An upward slope is cut to just below level; the climb shows up in the pitch instead.
    EXPECT_FLOAT_EQ(cam->targetForward.y, -0.0001f);
    float y = glm::normalize(up).y;
    float s = math::InverseLerp(5, 40, 30);
    // With s = 25 / 35 = 0.714 and y = 0.447 this is 15 * (0.357 + 1.342), about 25.5 degrees.
    EXPECT_NEAR(cam->targetSpeedLookPitch, 15 * (0.5f * s + 3 * y), 1e-3);
    EXPECT_NEAR(cam->speedLookPitch, cam->targetSpeedLookPitch, 0.01);

    Vec3 down = glm::normalize(Vec3(1, -3, 0)) * 30.0f;
    Drive(down, 240);
    EXPECT_FLOAT_EQ(cam->targetForward.y, -0.75f);
    // The level part follows the travel direction's own level part (length 1/sqrt(10)); the
    // slope stops at -0.75 before the heading is normalised.
    Vec3 expected = glm::normalize(Vec3(1 / std::sqrt(10.0f), -0.75f, 0));
    // The vector (0.316, -0.75) has length 0.814, so the normalised slope is about -0.921, steeper
    // than the limit of -0.75.
    EXPECT_NEAR(cam->currentForward.y, expected.y, 1e-3);
}

TEST_F(ChaseCameraTest, BlendOfZeroOrNegativeDurationPlacesThePivotAtOnce) {
    Build();
    // Each pass first displaces the pivot and adds a yaw, so that a Blend which did nothing would
    // be noticed.
    for (float d : {0.0f, -1.0f}) {
        pivot->SetLocalPosition(Vec3(3, 1, 1));
        cam->addedLookYaw = 40;
        cam->Blend(d);
        EXPECT_LT(glm::distance(pivot->localPosition(), Vec3(0, 5, -6)), 1e-4f);
        EXPECT_FLOAT_EQ(cam->addedLookYaw, 0);
    }
    pivot->SetLocalPosition(Vec3(3, 1, 1));
    cam->Blend(1.0f);
    h.Seconds(0.5);
    EXPECT_GT(glm::distance(pivot->localPosition(), Vec3(0, 5, -6)), 0.05f);
    // 1.1 s in all, just past the blend's duration of 1 s.
    h.Seconds(0.6);
    EXPECT_LT(glm::distance(pivot->localPosition(), Vec3(0, 5, -6)), 1e-3f);
}

TEST_F(ChaseCameraTest, DisabledCameraLeavesTheRigAndKillsTheBlend) {
    Build();
    pivot->SetLocalPosition(Vec3(3, 1, 1));
    cam->Blend(1.0f);
    cam->SetEnabled(false);
    EXPECT_FALSE(cam->blendTween.IsActive());
    Vec3 at = cam->transform().position();
    Drive(Vec3(20, 0, 0), 30);
    // Exact equality: the car drove off for 30 frames and the rig must not have moved at all.
    EXPECT_EQ(cam->transform().position(), at);
}

TEST_F(ChaseCameraTest, CollisionPullsThePivotInFrontOfTheColliderAndRestoresItAfterwards) {
    Build();
    auto* collision = pivot->gameObject().GetComponent<CameraCollision>();
    collision->offset = 0.5f;
    // A wall between the car and the pivot, which sits 6 behind (-X) and 5 above the car.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform().SetPosition(Vec3(7, 4, 5));
    auto* box = wall->AddComponent<engine::BoxCollider>();
    // The box is 1 wide around x = 7, so the face towards the car lies at 7.5.
    box->size = Vec3(1, 10, 10);
    h.Frame();
    const Vec3 car = body->transform().position();
    const Vec3 nominal = pivot->localPosition();
    // The trigger callbacks are called by hand, so the test decides when contact begins and ends.
    collision->OnTriggerEnter(*box);
    collision->ExecuteOverlap(car);
    Vec3 dir = glm::normalize(cam->transform().TransformPoint(nominal) - car);
    // The ray from the car meets the wall's near face at x = 7.5.
    float along = (7.5f - car.x) / dir.x;
    // From (10, 2, 5) towards (4, 7, 5) the wall is met after about 3.25 units; less the offset of
    // 0.5, the pivot stands near (7.88, 3.76, 5).
    EXPECT_LT(glm::distance(pivot->position(), car + dir * (along - 0.5f)), 0.02f);
    collision->OnTriggerExit(*box);
    // Leaving only raises this flag; the next ExecuteOverlap puts the pivot back and clears it.
    EXPECT_TRUE(collision->triggerExit);
    wall->SetActive(false);
    collision->ExecuteOverlap(car);
    EXPECT_LT(glm::distance(pivot->localPosition(), nominal), 1e-4f);
    EXPECT_FALSE(collision->triggerExit);
}

}  // namespace
}  // namespace game
