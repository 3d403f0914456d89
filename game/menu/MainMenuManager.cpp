/*
 * Runs the menu scene from the loading cover to the start of a level. Awake fills the labels and
 * level lists from the shared profile, while a coroutine lifts the cover, starts the music and
 * decides on the daily reward. Button handlers then switch screens by activating and deactivating
 * objects, and a level choice goes into the profile before the garage opens. The isInGarageHome
 * flag on LoadingManager remembers how the garage was entered, so leaving it leads back either to
 * home or to the level list. Ads report through callbacks that can run after a handler has
 * returned, so those callbacks look the menu up again before touching it.
 */
#include "game/menu/MainMenuManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/Volumes.h"
#include "game/cameras/GarageCameraController.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/DailyRewardPopup.h"
#include "game/menu/GarageController.h"
#include "game/menu/LoadingManager.h"
#include "game/menu/MenuToast.h"
#include "game/menu/ModeUIFrame.h"
#include "game/menu/TrackUIController.h"
#include "game/profile/Balance.h"
#include "game/profile/UserData.h"
#include "game/profile/Utility.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"
#include "game/services/RemoteConfigControl.h"
#include "game/session/LevelRecords.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// Set in Awake and cleared in OnDestroy, so it is null while no menu exists and users test it
// first.
MainMenuManager* MainMenuManager::Instance = nullptr;

namespace {

// These counts size the lists and also serve as the totals in the progress labels, so both change
// together.
constexpr int kTrackLevels = 15;
constexpr int kFallBreakLevels = 5;

// Loads the profile on first use, so handlers need no order among themselves. It relies on Load
// leaving UserData::current set.
UserData& Profile() {
    if (!UserData::current) UserData::Load(false);
    return *UserData::current;
}

// The staggered entrance shared by the mode frames and the level entries: fade in and settle
// from a slightly larger scale, child k starting a little after child k - 1.
void Entrance(engine::GameObject& o, int k, bool slide) {
    // Child 0 starts after 0.45 s and each later child 0.05 s after the one before, so child 4
    // starts after 0.65 s.
    float d = 0.4f + 0.05f * (k + 1);
    if (auto* group = o.GetComponent<engine::CanvasGroup>()) {
        // A fade still running from an earlier entrance would fight the new one over alpha.
        engine::Tweens::Kill(group);
        group->alpha = 0;
        engine::DOFade(*group, 1, 0.5f).SetDelay(d);
    }
    engine::Transform& t = o.transform();
    t.SetLocalScale(Vec3(1.05f, 1.05f, 1));
    engine::DOScale(t, Vec3(1), 0.5f).SetDelay(d).SetEase(engine::Ease::OutBack);
    if (auto* rect = o.GetComponent<engine::RectTransform>(); rect && slide) {
        // The resting place is read before the offset is applied, because the tween has to end
        // exactly there. With slide false the position is left alone.
        Vec2 p = rect->anchoredPosition;
        rect->anchoredPosition = p + Vec2(15, 60);
        engine::DOAnchorPos(*rect, p, 0.5f).SetDelay(d).SetEase(engine::Ease::OutBack);
    }
}

}  // namespace

// Sets up everything that does not depend on the loading cover. Instance is set first, so code
// reached from here can already find the menu.
void MainMenuManager::Awake() {
    Instance = this;
    StartCoroutine(CoWaitLoading());

    if (!cameraController)
        cameraController = engine::FindFirstObjectByType<GarageCameraController>(true);
    if (GarageCameraController* cam = cameraController.Get()) {
        // Zero durations place the camera at its start pose without a visible move. It is then
        // switched off, because the menu opens on the home view.
        cam->SetCameraLocalPosition(startCameraLocalPos, 0);
        cam->SetRotation(startCameraRotation.x, startCameraRotation.y, 0);
        cam->gameObject().SetActive(false);
    }

    // The flag is static, so the cached config is read once per run of the program and not again
    // each time the menu scene is entered.
    if (!loadRemoteConfigCachedData) {
        RemoteConfigControl::LoadCachedData();
        loadRemoteConfigCachedData = true;
    }

    UserData& profile = Profile();
    if (bgMusic) bgMusic->volume = profile.musicVolume;
    sound::ApplySoundVolume(profile.soundVolume);

    SetCashUI();
    SetDiamondUI();
    SetTrackUI();
    SetTrackFallBreakUI();

    // The clamp keeps the label within the list: 0 unlocked shows as 1/15 and 20 shows as 15/15.
    if (textTrackUnlocked)
        textTrackUnlocked->text =
            std::to_string(std::clamp(profile.numTrackUnlocked, 1, kTrackLevels)) + "/" +
            std::to_string(kTrackLevels);
    if (textVersion) textVersion->text = "Version " + engine::Application::version;
    SetCarHomeMove();
}

void MainMenuManager::OnDestroy() {
    // When scenes change, a new menu may already have registered itself. Clearing without this
    // test would drop the new one.
    if (Instance == this) Instance = nullptr;
}

// ---- balances and messages ----

void MainMenuManager::SetCashUI() {
    if (textCash) textCash->text = Utility::Convert(Profile().cash);
}

void MainMenuManager::SetDiamondUI() {
    if (textDiamond) textDiamond->text = Utility::Convert(Profile().diamond);
}

// Shows a hint for about two seconds: a quick pop in scale, a hold of 1.5 s, then a fade of 0.5 s.
// isShowingHint stays true for that whole time and is released by whichever of the two endings
// below applies.
void MainMenuManager::ShowText(const std::string& st) {
    if (isShowingHint) return;  // no queue: a hint asked for while one shows is dropped
    isShowingHint = true;
    engine::GameObject* o = tempText.Get();
    if (!o) {
        // With no label to animate, nothing later would release the flag, and each following hint
        // would be dropped.
        isShowingHint = false;
        return;
    }
    auto* text = o->GetComponent<engine::Text>();
    auto* outline = o->GetComponent<engine::Outline>();
    engine::Transform& t = o->transform();
    engine::Tweens::Kill(o);
    o->SetActive(true);
    t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    t.SetLocalScale(Vec3(1));
    if (text) {
        // The previous hint left the colour fully transparent, so it is made opaque again before
        // the new text shows.
        text->color = engine::Color(1, 1, 1, 1);
        text->text = st;
    }
    if (outline) outline->effectColor = engine::Color(0, 0, 0, 1);

    engine::DOScale(t, Vec3(1.1f, 1.1f, 1), 0.05f).SetEase(engine::Ease::InCubic).OnComplete([&t] {
        engine::DOScale(t, Vec3(1), 0.2f);
    });
    if (text) engine::DOColor(*text, engine::Color(1, 1, 1, 0), 0.5f).SetDelay(1.5f);
    if (outline) {
        // The outline colour is animated through a getter and a setter. SetTarget ties the tween
        // to the outline, and its end marks the end of the hint.
        engine::Tweens::To([outline] { return outline->effectColor; },
                           [outline](engine::Color c) { outline->effectColor = c; },
                           engine::Color(1, 1, 1, 0), 0.5f)
            .SetTarget(outline)
            .SetDelay(1.5f)
            .OnComplete([this] { isShowingHint = false; });
    } else {
        // Without an outline there is no tween to wait for, so a timer of the same length, 1.5 +
        // 0.5 s, releases the flag.
        Invoke("HintDone", 2.0f, [this] { isShowingHint = false; });
    }
}

void MainMenuManager::ShowComingSoon() {
    ShowText("Coming Soon!");
}

// Unlike ShowText, a new message here replaces the one on show. It is logged even when no toast is
// attached.
void MainMenuManager::ShowMessage(const std::string& msg) {
    engine::Log::Info("Toast: " + msg);
    if (MenuToast* t = toast.Get()) t->Show(msg);
}

// ---- flow ----

void MainMenuManager::SetCarHomeMove() {
    engine::GameObject* car = goCarHome.Get();
    engine::GameObject* road = goRoad1.Get();
    if (!car || !road) return;
    float to = road->transform().localPosition().x + kHomeCarDriveDistance;
    engine::DOLocalMoveX(car->transform(), to, kHomeCarDriveSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

// Ends the loading phase in fixed steps: 2 s of cover, the fade, another 0.5 s, then music and
// popups. What follows depends on playSceneLoaded, which is static and so tells the first menu of
// this run from a return to it.
engine::Routine MainMenuManager::CoWaitLoading() {
    LoadingManager* loading = LoadingManager::Instance();
    // The delay of 0.3 s plus 1.7 s of filling matches the 2 s wait below. A title that is already
    // partly filled is left as it is.
    if (engine::Image* title = loading->imageTitle.Get(); title && title->fillAmount == 0)
        engine::DOFillAmount(*title, 1, 1.7f).SetDelay(0.3f);
    co_await engine::WaitForSeconds(2);
    loading->FadeOut();
    co_await engine::WaitForSeconds(0.5f);
    // The clip is fetched only if the source has none, and this must come before Play.
    if (bgMusic && !bgMusic->clip && bgMusicClip) bgMusic->clip = bgMusicClip();
    if (bgMusic) bgMusic->Play();

    UserData& profile = Profile();
    bool available = DailyRewardPopup::HasRewardToday(profile.tempData);
    DailyRewardPopup* daily = popupDailyReward.Get();
    // On a return to the menu the reward popup may show in any session, and the warning mark is
    // brought up to date. The banner and first-session steps below are skipped.
    if (playSceneLoaded) {
        if (daily && available) daily->Show();
        if (daily && daily->dailyRewardButtonWarningObject)
            daily->dailyRewardButtonWarningObject->SetActive(available);
        co_return;
    }
    AdManager::Instance()->SetBannerVisibility(true);
    // On the first menu of a run the popup waits until the second session, so a new player is not
    // met by it.
    if (daily && available && profile.session >= 2) daily->Show();
    if (profile.session == 1 && !profile.tempData.logEvent_FirstSessionLoadingCompleted) {
        // The flag goes up before the event is sent, so a later pass with the same profile data
        // does not send it again.
        profile.tempData.logEvent_FirstSessionLoadingCompleted = true;
        AppEventTracker::PushEventProperty_Level(1, GameMode::Track);
    }
    playSceneLoaded = true;
}

// Index i counts from 0. Track pays 500 for the first level and 7500 for the fifteenth; the other
// modes start at 3000, so their fifth level pays 5000.
int MainMenuManager::TrackRewardCash(GameMode mode, int i) {
    return mode == GameMode::Track ? 500 * (i + 1) : 3000 + 500 * i;
}

// Follows the same pattern as the cash: Track runs from 5 to 75 over fifteen levels, and the other
// modes go from 30 to 50 over five.
int MainMenuManager::TrackRewardDiamond(GameMode mode, int i) {
    return mode == GameMode::Track ? 5 * (i + 1) : 30 + 5 * i;
}

// Adds one entry per level under parent. Old children are not removed, so a second call on the
// same parent would double the list. Locked levels get an entry too, darkened and not clickable.
void MainMenuManager::BuildList(GameMode mode, engine::Transform* parent, int count, int unlocked,
                                const std::vector<engine::SpritePtr>& sprites) {
    if (!parent || !prefabTrackUI) return;
    // Loaded once for the whole list instead of once per entry.
    const std::map<std::string, LevelRecord> records = LevelRecords::Load();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* entry = engine::Instantiate(prefabTrackUI, parent);
        auto* ui = entry->GetComponent<TrackUIController>();
        if (!ui) continue;
        if (ui->textTrack) ui->textTrack->text = "Track " + std::to_string(i + 1);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // Handlers and records use the index from 0, while the label counts from 1.
        if (engine::Button* b = ui->buttonSelect.Get())
            b->onClick.AddListener(*this, [this, mode, i] { OnClickSelectTrack(mode, i); });
        // The unlocked value is a count: 3 opens indices 0, 1 and 2.
        bool open = i < unlocked;
        if (engine::Image* shot = ui->imageScreenshot.Get()) {
            // When there are fewer pictures than levels, the remaining entries keep the picture
            // from the prefab.
            if (i < int(sprites.size())) shot->sprite = sprites[i];
            shot->color = open ? engine::Color(1, 1, 1, 1) : engine::Color(0.2f, 0.2f, 0.2f, 1);
        }
        if (ui->buttonSelect) ui->buttonSelect->interactable = open;
        if (ui->goLock) ui->goLock->SetActive(!open);
        ui->rewardCash = TrackRewardCash(mode, i);
        ui->rewardDiamond = TrackRewardDiamond(mode, i);
        if (ui->textRewardCash) ui->textRewardCash->text = std::to_string(ui->rewardCash);
        if (ui->textRewardDiamond) ui->textRewardDiamond->text = std::to_string(ui->rewardDiamond);
        auto record = records.find(LevelRecords::LevelId(mode, i));
        // A level without a stored record gets a default one, so ShowRecord still sets up the
        // entry.
        ui->ShowRecord(record == records.end() ? LevelRecord{} : record->second);
    }
}

void MainMenuManager::SetTrackUI() {
    BuildList(GameMode::Track, tfTrackUI.Get(), kTrackLevels, Profile().numTrackUnlocked,
              arSpriteTrackUI);
}

void MainMenuManager::SetTrackFallBreakUI() {
    BuildList(GameMode::FallBreak, tfTrackFallBreakUI.Get(), kFallBreakLevels,
              Profile().numTrackFallBreakUnlocked, arSpriteTrackFallBreakUI);
}

void MainMenuManager::OnClickPlay() {
    if (popupListLevel) popupListLevel->SetActive(true);
}

// Opens the mode chooser. Coming back from a level list shows the panel at full alpha at once,
// while a fresh opening fades it in; the frames play their entrance either way.
void MainMenuManager::ShowMode(bool isBack) {
    if (engine::GameObject* track = goTrack.Get()) {
        track->SetActive(true);
        if (auto* group = track->GetComponent<engine::CanvasGroup>()) {
            engine::Tweens::Kill(group);
            group->alpha = isBack ? 1 : 0;
            engine::DOFade(*group, 1, 0.5f);
        }
    }
    if (goScrollMode) goScrollMode->SetActive(true);
    for (size_t k = 0; k < frameModes.size(); ++k)
        if (ModeUIFrame* f = frameModes[k].Get()) Entrance(f->gameObject(), int(k), true);

    UserData& profile = Profile();
    // The order of frameModes matters: index 0 is the Track mode and index 1 is the FallBreak
    // mode.
    if (frameModes.size() > 0 && frameModes[0])
        frameModes[0]->SetData(profile.numTrackUnlocked, kTrackLevels);
    if (frameModes.size() > 1 && frameModes[1]) {
        int threshold = RemoteConfigControl::levelUnlock_fallBreak;
        // The test is strict. With a threshold of 5, a player with 5 levels unlocked still sees
        // the lock, and the sixth opens the mode.
        if (profile.numTrackUnlocked > threshold) {
            frameModes[1]->Unlock();
            frameModes[1]->SetData(profile.numTrackFallBreakUnlocked, kFallBreakLevels);
            // The farthest flight of the ramp mode so far.
            frameModes[1]->SetHighestHighRecord(profile.progressData.recordedHighestHeight);
        } else {
            frameModes[1]->Lock(threshold);
        }
    }
}

// Replays the entrance for a list, using each child's position under the parent as its place in
// the stagger.
void MainMenuManager::RevealChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int k = 0; k < parent->childCount(); ++k)
        Entrance(parent->GetChild(k)->gameObject(), k, false);
}

void MainMenuManager::OnClickTrackMode() {
    if (goScrollTrack) goScrollTrack->SetActive(true);
    RevealChildren(tfTrackUI.Get());
}

void MainMenuManager::OnClickFallMode() {
    if (goScrollFallBreak) goScrollFallBreak->SetActive(true);
    RevealChildren(tfTrackFallBreakUI.Get());
}

// Swaps the two views: the garage camera and the home camera are switched in opposite directions.
// Entering the garage also moves its camera to the garage pose over one second; leaving does not
// touch the pose.
void MainMenuManager::ShowGarageCamera(bool active) {
    if (GarageCameraController* cam = cameraController.Get()) {
        cam->gameObject().SetActive(active);
        if (active)
            cam->SetTransform(garageCameraLocalPos, garageCameraRotation.x, garageCameraRotation.y,
                              1);
    }
    if (cameraHome) cameraHome->SetActive(!active);
}

// Stores the chosen mode and level in the profile, then sends the player through the garage to
// pick a car before playing.
void MainMenuManager::OnClickSelectTrack(GameMode gameMode, int id) {
    currentTrackSelected = id;
    UserData& profile = Profile();
    profile.currentModeSelected = gameMode;
    profile.currentTrackSelected = id;
    if (popupHome) popupHome->SetActive(false);
    if (popupGarage) popupGarage->SetActive(true);
    if (popupListLevel) popupListLevel->SetActive(false);
    ShowGarageCamera(true);
    if (GarageController* g = GarageController::Instance.Get()) {
        if (g->buttonReady) g->buttonReady->SetActive(false);
        if (g->buttonPlay) g->buttonPlay->SetActive(true);  // the way into the chosen level
    }
    // Makes OnClickShowHome return to the level list, because the garage was opened from there.
    LoadingManager::Instance()->isInGarageHome = false;
}

void MainMenuManager::OnClickGarage() {
    if (popupGarage) popupGarage->SetActive(true);
    if (popupHome) popupHome->SetActive(false);
    ShowGarageCamera(true);
    LoadingManager::Instance()->isInGarageHome = true;
}

// Leaves the garage. If it was entered from home, an interstitial is requested and the switch back
// happens in its callback; otherwise the level list reappears directly.
void MainMenuManager::OnClickShowHome() {
    if (LoadingManager::Instance()->isInGarageHome) {
        // The menu may be destroyed before the callback runs, so the callback holds a Ref and
        // checks it instead of using this.
        engine::Ref<MainMenuManager> self(this);
        AdManager::Instance()->ShowInterstitialAd(
            [self] {
                MainMenuManager* m = self.Get();
                if (!m) return;
                if (GarageCameraController* cam = m->cameraController.Get()) {
                    bool posAway =
                        glm::distance(cam->GetCameraLocalPos(), m->startCameraLocalPos) > 0.1f;
                    bool rotAway = glm::distance(cam->GetCameraPitchYawRotation(),
                                                 m->startCameraRotation) > 0.1f;
                    float d = posAway && rotAway ? 0.5f : 0;
                    cam->SetTransform(m->startCameraLocalPos, m->startCameraRotation.x,
                                      m->startCameraRotation.y, d);
                    cam->gameObject().SetActive(false);
                }
                if (m->popupGarage) m->popupGarage->SetActive(false);
                if (m->popupHome) m->popupHome->SetActive(true);
                if (m->cameraHome) m->cameraHome->SetActive(true);
            },
            [] { AppEventTracker::PushEvent_Force_Ads("back_home", true); },
            [] { AppEventTracker::PushEvent_Force_Ads("back_home", false); });
        return;
    }
    if (popupGarage) popupGarage->SetActive(false);
    if (popupListLevel) popupListLevel->SetActive(true);
    // The lists keep their own active flag while the popup around them is hidden. Opening the
    // active one again replays its entrance.
    if (goScrollFallBreak && goScrollFallBreak->activeSelf()) OnClickFallMode();
    if (goScrollTrack && goScrollTrack->activeSelf()) OnClickTrackMode();
}

// Falls back to car 0 when there is no garage or no car has been selected in it.
int MainMenuManager::ShownCarIndex() {
    GarageController* g = GarageController::Instance.Get();
    return g && g->currentCarSelected ? g->currentCarSelected->index : 0;
}

void MainMenuManager::OnClickReady() {
    Profile().currentCarSelected = ShownCarIndex();
    OnClickShowHome();
}

// The car is stored before the scene change starts. The cover begins to fade in first, and the
// coroutine gives it half a second before loading.
void MainMenuManager::OnClickPlayGame() {
    Profile().currentCarSelected = ShownCarIndex();
    LoadingManager::Instance()->FadeIn();
    StartCoroutine(CoWaitPlayGame());
}

engine::Routine MainMenuManager::CoWaitPlayGame() {
    AdManager::Instance()->SetBannerVisibility(false);
    co_await engine::WaitForSeconds(0.5f);
    engine::Engine::Current().scenes().LoadSceneAsync(1);
}

// Steps back one level at a time: an open level list returns to the mode chooser, and from the
// chooser the next press returns home.
void MainMenuManager::OnClickBack() {
    bool track = goScrollTrack && goScrollTrack->activeSelf();
    bool fall = goScrollFallBreak && goScrollFallBreak->activeSelf();
    if (track || fall) {
        if (track) goScrollTrack->SetActive(false);
        if (fall) goScrollFallBreak->SetActive(false);
        ShowMode(true);
        return;
    }
    if (engine::GameObject* t = goTrack.Get()) {
        if (auto* group = t->GetComponent<engine::CanvasGroup>()) {
            // Stops a fade-in that ShowMode may still be running, which would pull alpha the other
            // way.
            engine::Tweens::Kill(group);
            // The panel is switched off only when the fade ends, and it may have been destroyed by
            // then.
            engine::Ref<engine::GameObject> ref(t);
            engine::DOFade(*group, 0, 0.3f).OnComplete([ref] {
                if (ref) ref->SetActive(false);
            });
        } else {
            t->SetActive(false);
        }
    }
    if (popupGarage) popupGarage->SetActive(false);
    if (popupHome) popupHome->SetActive(true);
    ShowGarageCamera(false);
}

void MainMenuManager::OnClickGetCash() {
    AdManager::Instance()->ShowRewardedAd(
        [] {
            // The reward is credited to the profile even if the menu is gone by then; only the
            // label needs a live Instance.
            Balance::Add(Profile().cash, kCashForAd);
            if (Instance) Instance->SetCashUI();
        },
        "get_cash");
}

void MainMenuManager::OnClickGetDiamond() {
    AdManager::Instance()->ShowRewardedAd(
        [] {
            Balance::Add(Profile().diamond, kDiamondsForAd);
            if (Instance) Instance->SetDiamondUI();
        },
        "get_diamond");
}

}  // namespace game
