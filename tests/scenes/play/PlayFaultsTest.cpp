// Faults a player met inside a level, replayed through the real play scene: what covers what,
// the camera the player chose, the prompts around the win.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/cameras/ChaseCameraController.h"
#include "game/profile/ControlSettings.h"
#include "game/session/CarVolumeWin.h"
#include "game/session/TrackPauseUIController.h"
#include "tests/game/session/PlaySessionFixture.h"

namespace game::testing {
namespace {

class PlayFaultsTest : public PlaySessionTest {
  protected:
    PlayFaultsTest() { h.engine().System<engine::UiSystem>().screenSizeOverride = {1280, 720}; }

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

}  // namespace
}  // namespace game::testing
