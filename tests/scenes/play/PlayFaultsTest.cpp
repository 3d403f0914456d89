// Faults a player met inside a level, replayed through the real play scene: what covers what,
// the camera the player chose, the prompts around the win.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <tuple>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/DriveInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DetachablePart.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/profile/ControlSettings.h"
#include "game/session/CarVolumeWin.h"
#include "game/session/CourseProgress.h"
#include "game/session/OutZoneController.h"
#include "game/session/TrackLevel.h"
#include "game/session/TrackPauseUIController.h"
#include "game/session/WallGlance.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

class PlayFaultsTest : public PlaySessionTest {
  protected:
    PlayFaultsTest() : savedReader_(engine::DesktopDriveInput::Reader()) {
        h.engine().System<engine::UiSystem>().screenSizeOverride = {1280, 720};
    }
    ~PlayFaultsTest() override { engine::DesktopDriveInput::Reader() = savedReader_; }

    // The player's keys from now on: pedals and steering.
    void Drive(float throttle, float steer = 0, float brake = 0) {
        engine::DesktopDriveInput::Reader() = [=] {
            engine::DriveInput in;
            in.throttle = throttle;
            in.steer = steer;
            in.brake = brake;
            return in;
        };
    }
    void StartDriving(int track) {
        Start(GameMode::Track, track);
        h.Frame(0.02);  // the intro starts
        ui->OnSkipIntro();
        h.Seconds(2.2, 0.02);
        ASSERT_TRUE(Car()->canControl);
    }
    CourseProgress& Progress() { return *CourseProgress::Instance.Get(); }
    // The course's direction at the car.
    engine::Vec3 CourseForward() {
        engine::Vec3 at, forward, up;
        Progress().SafePlace(at, forward, up);
        return forward;
    }

    // The object whose graphic a tap at the middle of `name` reaches first.
    engine::GameObject* TopAt(const char* name) {
        engine::GameObject* o = h.world().FindObject(name);
        if (!o) return nullptr;
        engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenBounds();
        engine::Graphic* g =
            h.engine().System<engine::UiSystem>().Raycast(r.min() + r.size() * 0.5f);
        return g ? &g->gameObject() : nullptr;
    }
    static bool Under(engine::GameObject* o, engine::GameObject& root) {
        for (; o; o = o->ParentObject())
            if (o == &root) return true;
        return false;
    }

  private:
    std::function<engine::DriveInput()> savedReader_;
};

TEST_F(PlayFaultsTest, ThePauseScreenCoversTheIntro) {
    Start(GameMode::Track, 0);
    h.Frames(3);
    ASSERT_TRUE(ui->popupIntro->activeInHierarchy());
    auto* pause = engine::FindFirstObjectByType<TrackPauseUIController>(true);
    ASSERT_NE(pause, nullptr);
    pause->gameObject().SetActive(true);
    h.Frames(2);
    engine::GameObject* hit = TopAt("SKIP");
    EXPECT_TRUE(Under(hit, pause->gameObject())) << (hit ? hit->name : "nothing");
    pause->Continue();
}

// The height the player chose in the view settings is the camera's; without a choice each mode
// keeps its own (5 over a track, 10 over a ramp).
TEST_F(PlayFaultsTest, ThePlayersCameraHeightWinsOverTheModes) {
    struct Case {
        GameMode mode;
        float chosen;  // 0: none
        float expected;
    };
    ControlSettings saved = ControlSettings::Current();
    for (const Case& c : {Case{GameMode::Track, 0, 5}, Case{GameMode::FallBreak, 0, 10},
                          Case{GameMode::Track, 4.5f, 4.5f}, Case{GameMode::FallBreak, 2, 2}}) {
        ControlSettings::Current() = ControlSettings{};
        if (c.chosen > 0) ControlSettings::Current().SetCameraHeight(c.chosen);
        Start(c.mode, 0);
        h.Frames(2);
        EXPECT_FLOAT_EQ(gm->chaseCamera->height, c.expected) << int(c.mode) << " " << c.chosen;
    }
    ControlSettings::Current() = saved;
}

// The level has one name on every screen of the play scene: the intro, the lose popup and the
// level-complete screen.
TEST_F(PlayFaultsTest, TheLevelHasOneNameOnEveryScreen) {
    for (auto [mode, index, name] : {std::tuple{GameMode::Track, 2, "LEVEL 3"},
                                     std::tuple{GameMode::FallBreak, 1, "RAMP 2"}}) {
        Start(mode, index);
        h.Frame();
        int shown = 0;
        for (auto* t : engine::FindObjectsByType<engine::Text>(true)) {
            const std::string& text = t->text;
            for (const char* word : {"LEVEL ", "TRACK ", "RAMP "})
                if (text.rfind(word, 0) == 0 && text.size() > std::strlen(word) &&
                    std::isdigit(static_cast<unsigned char>(text[std::strlen(word)]))) {
                    EXPECT_EQ(text, name) << t->gameObject().name;
                    ++shown;
                }
        }
        EXPECT_GE(shown, 3) << "intro, lose popup and level-complete screen";
    }
}

// A car falling off passes the level's own sea volume and the scene's: one fall, one lost
// level reported.
TEST_F(PlayFaultsTest, OneFallSendsOneLoseEvent) {
    ReadyTracker();
    Start(GameMode::Track, 0);
    h.Frame();
    auto zones = engine::FindObjectsByType<OutZoneController>(true);
    ASSERT_GE(zones.size(), 2u);
    for (auto* zone : zones) zone->OnTriggerEnter(*PlayerCollider());
    int lost = 0;
    for (const auto& e : fakes.analytics->events)
        if (e.name == "level_status" && Param(e, "result") == "_lose") ++lost;
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(ui->IsLost());
}

// A hard landing on the target can knock a wheel off: the celebration is not covered by the
// repair prompts.
TEST_F(PlayFaultsTest, AWheelLostInTheWinVolumeOpensNoRepairPrompt) {
    Start(GameMode::Track, 0);
    h.Frame();
    engine::FindFirstObjectByType<CarVolumeWin>()->OnTriggerEnter(*PlayerCollider());
    Car()->DetachWheel(0);
    EXPECT_FALSE(ui->tutRepair->activeSelf());
    EXPECT_FALSE(ui->notiRepair->activeSelf());
    h.Seconds(5.5);
    EXPECT_TRUE(gm->isShowWin);
    Car()->DetachWheel(1);
    EXPECT_FALSE(ui->notiRepair->activeSelf());
    // And the engine falls silent under the level-complete screen.
    h.Frame();
    auto* hum = Car()->gameObject().GetComponentInChildren<engine::AudioSource>(true);
    ASSERT_NE(hum, nullptr);
    EXPECT_FALSE(hum->isPlaying());
}

// A wheel knocked over the side falls into the sea and is taken out of the simulation once well
// under it, instead of falling as long as the level lasts; the repair brings it back on the car.
TEST_F(PlayFaultsTest, AWheelLostOverTheSideIsTakenOutUnderTheSeaAndRepairBringsItBack) {
    Start(GameMode::Track, 0);
    ui->OnSkipIntro();
    h.Seconds(1);
    Car()->DetachWheel(0);
    auto* part = Car()->wheels[0].visual->gameObject().GetComponent<engine::DetachablePart>();
    ASSERT_TRUE(part && part->body());
    // Far out over the open sea.
    part->body()->transform().SetPosition(Car()->transform().position() + engine::Vec3(3000, 0, 0));
    float sea = gm->levelInstance->GetComponent<TrackLevel>()->ocean->position().y;
    bool gone = false;
    for (int i = 0; i < 20 * 50 && !gone; ++i) {
        h.Frame(0.02);
        gone = !part->gameObject().activeSelf();
    }
    ASSERT_TRUE(gone) << "still falling at " << part->transform().position().y;
    float y = part->transform().position().y;
    EXPECT_LT(y, sea - 20);
    EXPECT_GT(y, sea - 40);
    h.Seconds(1);
    EXPECT_EQ(part->transform().position().y, y) << "no longer stepped";

    Car()->Repair();
    EXPECT_TRUE(part->gameObject().activeInHierarchy());
    EXPECT_EQ(part->transform().parent(), &Car()->transform());
    EXPECT_EQ(Car()->AttachedWheelCount(), 4);
}

// The repair offered when a wheel comes off plays a long rewarded ad: the car waits under it.
TEST_F(PlayFaultsTest, TheCarWaitsUnderTheRepairAd) {
    StartedAdManager();
    Start(GameMode::Track, 0);
    ui->OnSkipIntro();
    h.Seconds(2.2);
    Car()->DetachWheel(0);
    ASSERT_TRUE(ui->notiRepair->activeSelf());
    Car()->rigidbody()->SetVelocity(engine::Vec3(12, 0, 0));
    engine::Vec3 at = Car()->transform().position();
    ui->OnClickRepairCar();
    fakes.ads->Displayed(AdFormat::Rewarded);
    h.Seconds(15);
    EXPECT_LT(glm::distance(Car()->transform().position(), at), 0.01f);
    fakes.ads->Rewarded();
    fakes.ads->Hidden(AdFormat::Rewarded);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    h.Seconds(0.5);
    EXPECT_EQ(Car()->AttachedWheelCount(), 4);
    EXPECT_GT(glm::distance(Car()->transform().position(), at), 1.0f);  // and drives on
}

// Full throttle and nothing else on track 1: the straight ends in the outside wall of the first
// bend, and the car glances off it and goes on along it instead of stopping there.
TEST_F(PlayFaultsTest, ACarThatGlancesOffTrackOnesFirstWallGoesOnAlongIt) {
    StartDriving(0);
    Drive(1);
    auto* glance = Car()->gameObject().GetComponent<WallGlance>();
    ASSERT_NE(glance, nullptr);
    float before = 0;
    for (int i = 0; i < 20 * 50 && glance->glances() == 0; ++i) {
        before = glm::length(Car()->rigidbody()->velocity());
        h.Frame(0.02);
    }
    ASSERT_GT(glance->glances(), 0) << "the car never met the wall";
    ASSERT_GT(before * 3.6f, 80) << "it met the wall at speed";
    float slowest = before;
    for (int i = 0; i < 75; ++i) {
        h.Frame(0.02);
        slowest = std::min(slowest, glm::length(Car()->rigidbody()->velocity()));
    }
    EXPECT_GT(slowest, before * 0.6f) << "most of the speed is kept along the wall";
    float at = Progress().Progress(Car()->transform().position());
    h.Seconds(3, 0.02);
    EXPECT_GT(Progress().Progress(Car()->transform().position()), at + 40);
    EXPECT_FALSE(ui->IsLost());
}

// Pushing into a wall without getting on offers the reset after a few seconds of trying (a car
// left alone is never offered it); the reset puts the car on the road at the last point it
// passed, pointing along the course, at rest, and it drives on from there.
TEST_F(PlayFaultsTest, ACarWedgedOnTrackTwoIsOfferedTheResetAndGoesOnFromTheRoad) {
    StartDriving(1);
    h.Seconds(8, 0.02);
    EXPECT_FALSE(Progress().IsResetOffered()) << "left alone on the start";
    Drive(1, 1);  // full throttle, wheel hard over
    for (int i = 0; i < 30 * 50 && !Progress().IsResetOffered(); ++i) h.Frame(0.02);
    ASSERT_TRUE(Progress().IsResetOffered());
    Drive(0);
    engine::GameObject* button = h.world().FindObject("ResetCar");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Progress().IsResetOffered());
    EXPECT_LT(glm::length(Car()->rigidbody()->velocity()), 0.01f);
    EXPECT_GT(glm::dot(Car()->transform().forward(), CourseForward()), 0.99f);
    h.Seconds(1, 0.02);
    EXPECT_TRUE(Car()->AnyWheelGrounded());
    float from = Progress().Progress(Car()->transform().position());
    Drive(1);
    h.Seconds(5, 0.02);
    EXPECT_GT(Progress().Progress(Car()->transform().position()), from + 30);
    EXPECT_FALSE(ui->IsLost());
}

// Nothing rights the car any more: one left on its roof stays there, however long, until the
// player takes the reset that is offered at once (no pedal needed); the reset puts it back on
// its wheels on the road.
TEST_F(PlayFaultsTest, ACarOnItsRoofStaysThereUntilThePlayerResetsIt) {
    StartDriving(0);
    Drive(1);
    h.Seconds(2, 0.02);
    Drive(0);
    engine::Vec3 at = Car()->transform().position();
    Car()->rigidbody()->SetVelocity(engine::Vec3(0));
    Car()->transform().SetPositionAndRotation(
        at + engine::Vec3(0, 1.5f, 0),
        engine::math::Euler(0, 0, 180) * Car()->transform().rotation());
    h.Seconds(8, 0.02);
    EXPECT_TRUE(Car()->IsOverturned()) << "no reset of its own";
    ASSERT_TRUE(Progress().IsResetOffered());
    h.world().FindObject("ResetCar")->GetComponent<engine::Button>()->Press();
    h.Seconds(1, 0.02);
    EXPECT_FALSE(Car()->IsOverturned());
    EXPECT_EQ(Car()->GroundedWheelCount(), 4);
    EXPECT_FALSE(Progress().IsResetOffered());
}

// REPAIR bought on the lose popup is the continue: wheels back, the car on the course where it
// was last on the road, the popup closed and the level played on.
TEST_F(PlayFaultsTest, RepairFromTheLosePopupPutsTheCarBackOnTheCourse) {
    StartedAdManager();
    StartDriving(0);
    Drive(1);
    h.Seconds(3, 0.02);
    float passed = Progress().safeProgress();
    ASSERT_GT(passed, 10);
    Drive(0);
    Car()->DetachWheel(0);
    // Off the side, into the sea.
    Car()->transform().SetPosition(Car()->transform().position() + engine::Vec3(0, 0, -40));
    for (int i = 0; i < 20 * 50 && !ui->IsLoseShown(); ++i) h.Frame(0.02);
    ASSERT_TRUE(ui->IsLoseShown());
    engine::GameObject* repair = h.world().FindObject("REPAIR");
    ASSERT_NE(repair, nullptr);
    repair->GetComponent<engine::Button>()->Press();
    fakes.ads->Displayed(AdFormat::Rewarded);
    fakes.ads->Rewarded();
    fakes.ads->Hidden(AdFormat::Rewarded);
    h.Seconds(0.5, 0.02);
    EXPECT_FALSE(ui->IsLost());
    EXPECT_EQ(Car()->AttachedWheelCount(), 4);
    EXPECT_NEAR(Progress().Progress(Car()->transform().position()), passed, 3);
    EXPECT_GT(glm::dot(Car()->transform().forward(), CourseForward()), 0.95f);
    h.Seconds(3, 0.02);
    EXPECT_FALSE(ui->IsLost());  // resting on the road, and the level still on
    EXPECT_TRUE(Car()->AnyWheelGrounded());
    EXPECT_FALSE(gm->isShowWin);
}

}  // namespace
}  // namespace game::testing
