/*
 * Tests the pause and settings screen, the in-play HUD and the wasted screen on widgets built by
 * hand. Opening the pause screen copies the profile into sliders, labels and mixer, and moving a
 * slider sends the new value back the same way. Time scale, audio volumes and the menu-music hook
 * are global, so tests look at them directly. Simulated time passed through h shows where each
 * fade stands.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/session/TrackPauseUIController.h"
#include "game/session/TrackPlayUIController.h"
#include "game/session/TrackWastedUIController.h"
#include "game/ui/OneShotUIAudioHandler.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/SimpleSliderPointer.h"
#include "tests/game/session/SessionScreensFixture.h"

namespace game::testing {
namespace {

class PauseScreenTest : public SessionScreensTest {
  protected:
    // The hook is static and a test may store a lambda in it that refers to a local audio source,
    // so it is cleared before another test could call it.
    ~PauseScreenTest() override { TrackPauseUIController::menuMusicSource = nullptr; }

    SimpleSlider* Slider(const char* name, engine::GameObject* parent) {
        engine::RectTransform* track = Element(name, parent);
        track->sizeDelta = {400, 20};
        engine::RectTransform* knob = Element("Knob", &track->gameObject());
        auto* s = track->gameObject().AddComponent<SimpleSlider>();
        s->sliderRectTransform = track;
        s->pointerRectTransform = knob;
        s->pointer = knob->gameObject().AddComponent<SimpleSliderPointer>();
        return s;
    }
    engine::Image* Picture(const char* name, engine::GameObject* parent) {
        return Element(name, parent)->gameObject().AddComponent<engine::Image>();
    }
    // A pause screen, closed, as in the scene.
    TrackPauseUIController* Build(bool ingame) {
        // One builder serves both uses of the screen; isIngame decides whether opening it stops
        // time.
        engine::GameObject* root = &Element(ingame ? "PopupPause" : "MenuSettings")->gameObject();
        root->SetActive(false);
        auto* p = root->AddComponent<TrackPauseUIController>();
        p->isIngame = ingame;
        p->musicSlider = Slider("Music", root);
        p->soundSlider = Slider("Sound", root);
        p->textMusicVolume = Label("MusicPercent", root);
        p->textSoundVolume = Label("SoundPercent", root);
        p->filledImageMusicVolume = Picture("MusicBar", root);
        p->filledImageSoundVolume = Picture("SoundBar", root);
        p->imgGraphicLow = Picture("Low", root);
        p->imgGraphicHigh = Picture("High", root);
        return p;
    }
    void Open(TrackPauseUIController* p) {
        // Activation alone is not enough: the stored settings reach the widgets in the first
        // frame, so callers read them after this.
        p->gameObject().SetActive(true);
        h.Frame();  // its first frame
    }
};

TEST_F(PauseScreenTest, OpensWithTheStoredSettingsAndTheSlidersWriteThem) {
    profile().musicVolume = 0.25f;
    profile().soundVolume = 0.8f;
    profile().graphicQuality = 0;
    engine::AudioSource menuMusic;
    TrackPauseUIController::menuMusicSource = [&] { return &menuMusic; };
    // The interface's click, counted at the mixer.
    auto* ui = engine::GameObject::Create("UiSound")->AddComponent<OneShotUIAudioHandler>();
    ui->audioSource = ui->gameObject().AddComponent<engine::AudioSource>();
    ui->audioClipButtonClick = engine::AudioClip::Click();
    engine::AudioSystem& mixer = h.engine().System<engine::AudioSystem>();
    int clicks = 0;
    // The callback refers to a local counter while the mixer belongs to the fixture and outlives
    // it. That is why it is taken off again at the end of the test.
    mixer.onPlay = [&](const engine::AudioClip& c, engine::AudioGroup, float) {
        clicks += c.name == "Click";
    };
    using engine::AudioGroup;
    TrackPauseUIController* p = Build(true);
    Open(p);
    EXPECT_EQ(p->textMusicVolume->text, "25%");
    EXPECT_EQ(p->textSoundVolume->text, "80%");
    // The sound volume is the effects' and the interface's; the music and the master (the ad
    // break's mute) keep theirs.
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Effects), 0.8f);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Interface), 0.8f);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Music), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(clicks, 0);  // opening sets the sliders without a sound
    EXPECT_TRUE(p->imgGraphicLow->gameObject().activeSelf());
    EXPECT_FALSE(p->imgGraphicHigh->gameObject().activeSelf());

    // The label cuts off the fraction, so 0.555 reads 55% and not 56%, while the bar, the profile
    // and the music source keep the full value. Going from 0.25 to 0.555 changes the tenth from 2
    // to 5 and makes one click; 0.57 is still in tenth 5 and stays silent.
    p->musicSlider->SetNormalizedValue(0.555f);
    EXPECT_EQ(p->textMusicVolume->text, "55%");
    EXPECT_FLOAT_EQ(p->filledImageMusicVolume->fillAmount, 0.555f);
    EXPECT_FLOAT_EQ(profile().musicVolume, 0.555f);
    EXPECT_FLOAT_EQ(menuMusic.volume, 0.555f);
    EXPECT_EQ(clicks, 1);  // a slider ticks as it moves into another tenth, not within one
    p->musicSlider->SetNormalizedValue(0.57f);
    EXPECT_EQ(clicks, 1);
    // As a float 0.29 is slightly below its decimal value, so cutting off the fraction carelessly
    // would show 28%. The move from 0.8 goes from tenth 8 to tenth 2, which counts as one click,
    // not one for each tenth crossed.
    p->soundSlider->SetNormalizedValue(0.29f);
    EXPECT_EQ(p->textSoundVolume->text, "29%");
    EXPECT_FLOAT_EQ(profile().soundVolume, 0.29f);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Effects), 0.29f);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Interface), 0.29f);
    EXPECT_FLOAT_EQ(mixer.groupVolume(AudioGroup::Music), 1);
    EXPECT_EQ(clicks, 2);
    mixer.onPlay = nullptr;
}

TEST_F(PauseScreenTest, FreezesPlayOnlyInGameAndAlwaysThawsOnLeaving) {
    TrackPauseUIController* inPlay = Build(true);
    TrackPauseUIController* inMenu = Build(false);
    // The menu copy is opened first, while time still runs, so its lack of effect on the time
    // scale can be seen before the in-game copy stops it.
    Open(inMenu);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Open(inPlay);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    inMenu->Continue();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the menu copy leaves the time scale alone";
    inPlay->Continue();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // Home from the pause screen of a play scene: the menu starts at normal speed.
    TrackPauseUIController* paused = nullptr;
    // The scene's builder fills in paused, so the pointer can be used once LoadNow has returned.
    h.engine().scenes().Register(7, "paused play", [&] {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        paused = Build(true);
    });
    h.engine().scenes().LoadNow(7);
    Open(paused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // Leaving for the menu has to restore the time scale itself, because Continue is not called on
    // this path and the scale is global, not part of the scene.
    paused->BackHome();
    Settle();
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PauseScreenTest, GraphicsToggleBetweenLowAndHighAndBack) {
    // The profile stores 0 or 1, but the engine's matching quality levels are 0 and 2, so the two
    // are checked separately.
    profile().graphicQuality = 1;
    engine::QualitySettings::SetQualityLevel(2);
    TrackPauseUIController* p = Build(true);
    Open(p);
    // An unset choice counts as not chosen. Opening the screen must leave it that way, since the
    // mark belongs to a click by the player.
    EXPECT_FALSE(profile().graphicQualityChosen.value_or(false));
    p->OnClickGraphicQuality();
    EXPECT_EQ(profile().graphicQuality, 0);
    EXPECT_EQ(profile().graphicQualityChosen, true);  // the next start keeps it
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(p->imgGraphicLow->gameObject().activeSelf());
    EXPECT_FALSE(p->imgGraphicHigh->gameObject().activeSelf());
    p->OnClickGraphicQuality();
    EXPECT_EQ(profile().graphicQuality, 1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(p->imgGraphicHigh->gameObject().activeSelf());
    EXPECT_FALSE(p->imgGraphicLow->gameObject().activeSelf());
}

// Builds the HUD with its checkpoint notice hidden, so a visible notice in a test comes from
// ShowCheckPointNotification.
class HudTest : public SessionScreensTest {
  protected:
    HudTest() {
        engine::GameObject* root = &Element("HUD")->gameObject();
        hud = root->AddComponent<TrackPlayUIController>();
        hud->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        hud->textResetCount = Label("ResetCount", root);
        hud->backButton = &Element("Back", root)->gameObject();
        engine::RectTransform* notice = Element("CheckPoint", root);
        hud->checkPointCanvasGroup = Group(notice);
        notice->gameObject().SetActive(false);
    }
    TrackPlayUIController* hud = nullptr;
};

TEST_F(HudTest, ResetBadgeAndBackButtonFollowTheCount) {
    hud->SetResetRemainingCount(3);
    EXPECT_EQ(hud->textResetCount->text, "x3");
    EXPECT_TRUE(hud->textResetCount->gameObject().activeSelf());
    EXPECT_TRUE(hud->backButton->activeSelf());
    hud->SetBackButtonEnabled(false);
    EXPECT_FALSE(hud->backButton->activeSelf());
    // The back button needs both a remaining reset and permission to show. With the count at 0,
    // enabling it again is not enough to bring it back.
    hud->SetResetRemainingCount(0);
    EXPECT_FALSE(hud->textResetCount->gameObject().activeSelf());
    EXPECT_FALSE(hud->backButton->activeSelf());
    hud->SetBackButtonEnabled(true);
    EXPECT_FALSE(hud->backButton->activeSelf()) << "no resets left, no back button";
}

TEST_F(HudTest, ACheckpointNoticeAgainRestartsAndHidesOnce) {
    engine::GameObject& notice = hud->checkPointCanvasGroup->gameObject();
    hud->ShowCheckPointNotification();
    EXPECT_TRUE(notice.activeSelf());
    h.Seconds(0.3);
    EXPECT_FLOAT_EQ(hud->checkPointCanvasGroup->alpha, 1);
    // The second call comes 0.3 s into the first notice, when that one is fully visible. Its
    // opacity has to drop to 0 at once, as the fade-in starts over.
    hud->ShowCheckPointNotification();
    EXPECT_FLOAT_EQ(hud->checkPointCanvasGroup->alpha, 0);
    // This is 0.85 s into the second notice but 1.15 s after the first call. Since a notice is
    // gone within 0.95 s, a first one left running would have hidden it by now. The opacity below
    // 0.6 shows that the second is already fading out.
    h.Seconds(0.85);
    EXPECT_TRUE(notice.activeSelf()) << "the first notice's fade-out was cancelled";
    EXPECT_LT(hud->checkPointCanvasGroup->alpha, 0.6f);
    h.Seconds(0.1);  // 0.95 s after the second call
    EXPECT_FALSE(notice.activeSelf());
}

TEST_F(HudTest, HudAndWastedScreenFadeInAndForwardTheirButtons) {
    int pauses = 0, replays = 0, retries = 0;
    hud->OnPause = [&] { ++pauses; };
    hud->OnReplay = [&] { ++replays; };
    hud->Pause();
    hud->Replay();
    hud->Replay();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(replays, 2);
    int shown = 0;
    hud->OnShow = [&] { ++shown; };
    hud->Show();
    EXPECT_FLOAT_EQ(hud->canvasGroup->alpha, 0);
    // The HUD is fully opaque after 0.4 s. The wasted screen below is slower: it is still partly
    // transparent at 0.5 s and complete by 1.05 s.
    h.Seconds(0.4);
    EXPECT_FLOAT_EQ(hud->canvasGroup->alpha, 1);
    EXPECT_EQ(shown, 0) << "the HUD's Show does not run OnShow";

    engine::GameObject* root = &Element("Wasted")->gameObject();
    root->SetActive(false);
    auto* wasted = root->AddComponent<TrackWastedUIController>();
    wasted->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    wasted->OnRetry = [&] { ++retries; };
    wasted->Show();
    h.Seconds(0.5);
    EXPECT_GT(wasted->canvasGroup->alpha, 0.2f);
    EXPECT_LT(wasted->canvasGroup->alpha, 1);
    h.Seconds(0.55);
    EXPECT_FLOAT_EQ(wasted->canvasGroup->alpha, 1);
    // Retry runs OnRetry and Continue does not, so the count stays at 1 after both calls.
    wasted->Retry();
    wasted->Continue();
    EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace game::testing
