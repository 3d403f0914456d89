/*
 * Swipes across a simulated screen and checks how the garage camera turns, coasts, springs back
 * from its pitch limit and moves to given poses. The fixture builds the rig once per test, and
 * each touch helper queues an event and runs the frame that consumes it. Angles are read through
 * the controller rather than from the transform, and yaw wraps at 360, so several checks unwrap it
 * first. Input and screen size are global state, which the fixture sets before the rig is created.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/cameras/GarageCameraController.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// A 1000 x 1000 screen with a rig at pitch 30, yaw 0 and a button in the lower-left corner.
struct GarageCameraTest : UiFixture {
    GarageCameraController* cam = nullptr;
    engine::Transform* pivot = nullptr;
    static constexpr double kDt = 1.0 / 60.0;

    GarageCameraTest() {
        // Touches are static state, so they are cleared here and again in the destructor; a finger
        // left down by one test would otherwise reach the next.
        engine::Input::Reset();
        h.engine().System<engine::InputSystem>();  // the platform adds it in a real run
        engine::Screen::width = 1000;
        engine::Screen::height = 1000;
        auto* button = Element("button", {200, 200});
        button->anchoredPosition = {-400, -400};  // x, y from 0 to 200 in screen pixels
        button->gameObject().AddComponent<engine::Image>();

        // Inside the batch the rotation and pivot are set before the creation hooks run, and those
        // take the starting angles from the rig.
        h.world().BeginBatch();
        auto* rig = engine::GameObject::Create("rig");
        rig->transform().SetLocalRotation(engine::math::Euler(30, 0, 0));
        pivot = &engine::GameObject::Create("pivot", &rig->transform())->transform();
        pivot->SetLocalPosition(Vec3(0, 1, -6));
        cam = rig->AddComponent<GarageCameraController>();
        cam->cameraPivotTransform = pivot;
        h.world().EndBatch();
    }
    ~GarageCameraTest() override { engine::Input::Reset(); }
    float pitch() const { return cam->GetCameraPitchYawRotation().x; }
    float yaw() const { return cam->GetCameraPitchYawRotation().y; }
    void Finger(Vec2 at, TouchPhase phase) {
        engine::Input::SimulateTouch(0, at, phase);
        h.Frame(kDt);
    }
    // Presses at `from`, moves to `to` in `steps` frames; the finger stays down.
    void Drag(Vec2 from, Vec2 to, int steps) {
        // The press takes a frame of its own, so a drag lasts `steps` + 1 frames.
        Finger(from, TouchPhase::Began);
        for (int i = 1; i <= steps; ++i)
            Finger(from + (to - from) * (float(i) / steps), TouchPhase::Moved);
    }
    void Frames(int n) { h.Frames(n, kDt); }
};

TEST_F(GarageCameraTest, CreationTakesTheRigAngles) {
    EXPECT_NEAR(pitch(), 30, 1e-3);
    EXPECT_NEAR(yaw(), 0, 1e-3);
    // Shows that creation read the screen size, so the width must be set before the rig is built.
    EXPECT_FLOAT_EQ(cam->screenWidthInv, 1.0f / 1000);
}

TEST_F(GarageCameraTest, AFullWidthSwipeSpinsAbout200DegreesAndCoastsAfterRelease) {
    Drag({0, 500}, {1000, 500}, 30);
    // The yaw speed follows the drag at rate 30, so it lags a little behind the finger.
    EXPECT_GT(yaw(), 170);
    EXPECT_LT(yaw(), 215);
    Finger({1000, 500}, TouchPhase::Ended);
    float atRelease = yaw();
    float speedAtRelease = cam->currentYawSpeed;
    Frames(30);
    EXPECT_GT(cam->currentYawSpeed, 0);
    // The speed decays at rate 3 after release: e^(-3 * 0.5) is about 0.22, which leaves room
    // below 0.35.
    EXPECT_LT(cam->currentYawSpeed, speedAtRelease * 0.35f);  // about e^-1.5 after half a second
    // Still turning, the same way (yaw wraps once past 360).
    float turned = yaw() - atRelease;
    if (turned < 0) turned += 360;
    EXPECT_GT(turned, 20);
    EXPECT_NEAR(pitch(), 30, 0.5);
}

TEST_F(GarageCameraTest, DraggingFarPastTheTopLimitStaysWithin15DegreesAndSpringsBack) {
    // Dragging down tilts up: 900 pixels ask for 180 degrees more.
    Drag({500, 950}, {500, 50}, 40);
    // While the finger is down the pitch may pass the limit, but only by less than 15 degrees
    // however far the drag goes.
    EXPECT_GT(pitch(), cam->maxPitch);
    EXPECT_LT(pitch(), cam->maxPitch + 15);
    Finger({500, 50}, TouchPhase::Ended);
    EXPECT_FALSE(cam->isDragging);
    Frames(24);  // 0.4 s
    EXPECT_NEAR(pitch(), cam->maxPitch, 0.5);
}

TEST_F(GarageCameraTest, ATouchThatBeganOnAButtonNeitherSpinsNorTilts) {
    Frames(1);  // lay the interface out
    // Begins inside the button, which spans 0 to 200 on both axes, and ends far outside it.
    Drag({100, 100}, {900, 900}, 20);
    EXPECT_NEAR(yaw(), 0, 1e-3);
    EXPECT_NEAR(pitch(), 30, 1e-3);
    Finger({900, 900}, TouchPhase::Ended);
    // The release makes the controller ready to accept the next touch again.
    EXPECT_TRUE(cam->firstTouchValid);
}

TEST_F(GarageCameraTest, ACancelledTouchEndsTheDragLikeAnEndedOne) {
    Drag({100, 500}, {600, 500}, 10);
    EXPECT_TRUE(cam->isDragging);
    Finger({600, 500}, TouchPhase::Canceled);
    EXPECT_FALSE(cam->isDragging);
    // The target drops to zero while the current speed is left to run down at the slow coasting
    // rate, not the drag's rate of 30.
    EXPECT_EQ(cam->targetYawSpeed, 0);
    EXPECT_EQ(cam->currentYawSpeedChangeRatio, 3);
}

TEST_F(GarageCameraTest, SetRotationTakesTheShortWayRound) {
    // A duration of 0 applies the angles without a tween and gives the starting point for the
    // turn.
    cam->SetRotation(30, 350, 0);
    h.Frame(kDt);
    ASSERT_NEAR(yaw(), 350, 1e-3);
    engine::Tween t = cam->SetRotation(30, 10, 0.5f);
    EXPECT_TRUE(t.IsActive());
    float lo = 1e9f, hi = -1e9f;
    // 40 frames are about 0.67 s, longer than the tween's 0.5 s.
    for (int i = 0; i < 40; ++i) {
        h.Frame(kDt);
        // Maps the path 350, 360, 10 onto 350 to 370, so a turn the long way round through 180
        // would show up as a value below 350.
        float y = yaw() < 180 ? yaw() + 360 : yaw();  // unwrap around 360
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    // DeltaAngle is used because 10 and 370 are the same direction.
    EXPECT_NEAR(engine::math::DeltaAngle(yaw(), 10), 0, 1e-2);
    EXPECT_GE(lo, 350 - 1e-2);
    EXPECT_LE(hi, 370 + 1e-2);
    EXPECT_FALSE(cam->SetRotation(40, 0, 0).IsActive());  // no duration, no tween
}

TEST_F(GarageCameraTest, SetTransformMovesOffsetAndAnglesAtOnceOrByOneTween) {
    cam->SetTransform(Vec3(0, 2, -9), 45, 90, 0);
    EXPECT_EQ(cam->GetCameraLocalPos(), Vec3(0, 2, -9));
    EXPECT_NEAR(pitch(), 45, 1e-4);
    EXPECT_NEAR(yaw(), 90, 1e-4);

    engine::Tween t = cam->SetTransform(Vec3(0, 1, -5), 25, 120, 1);
    // One tween drives both offset and angles, and the caller gets that same handle.
    EXPECT_TRUE(t == cam->cameraLocalPosTween);
    h.Seconds(0.5, kDt);
    Vec3 mid = cam->GetCameraLocalPos();
    EXPECT_GT(mid.z, -9);
    EXPECT_LT(mid.z, -5);
    h.Seconds(0.6, kDt);
    EXPECT_NEAR(cam->GetCameraLocalPos().z, -5, 1e-3);
    EXPECT_NEAR(pitch(), 25, 0.05);
    EXPECT_NEAR(yaw(), 120, 0.05);
}

TEST_F(GarageCameraTest, ClampAngleWrapsOnce) {
    // At most one turn is added or removed, so -800 becomes -440 and not -80. Exactly -360 stays
    // as it is: the wrap starts only beyond the bound.
    struct Case {
        float in, out;
    } cases[] = {{-370, -10}, {-800, -440}, {370, 10}, {720.5f, 360.5f}, {-360, -360}, {45, 45}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GarageCameraController::ClampAngle(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace game
