#pragma once
// The menu scene's controller: home screen, mode and level selection, the hand-over to the
// garage and the start of play. It also serves the other menu screens: balance labels, the
// music source, the cash offer, a hint text and a short toast message.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "game/profile/GameMode.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class DailyRewardPopup;
class GarageCameraController;
class MenuToast;
class ModeUIFrame;

class MainMenuManager : public engine::Component {
  public:
    static constexpr int kCashForAd = 2000;
    static constexpr int kDiamondsForAd = 40;
    static constexpr float kHomeCarDriveDistance = 463.5f;
    static constexpr float kHomeCarDriveSeconds = 6;

    // Shared services of the menu scene.
    static MainMenuManager* Instance;
    engine::Ref<engine::GameObject> popupOfferCash;
    engine::Ref<engine::Text> textCash;
    engine::Ref<engine::Text> textDiamond;
    engine::Ref<engine::AudioSource> bgMusic;
    // The music clip, made off the main thread while the loading cover shows; taken when the
    // music first starts. Unset headless, where nothing is heard.
    std::function<engine::AudioClipPtr()> bgMusicClip;
    engine::Ref<engine::GameObject> tempText;  // a text with an outline
    bool isShowingHint = false;
    engine::Ref<MenuToast> toast;  // where ShowMessage speaks

    // Menu flow.
    engine::Ref<engine::GameObject> popupHome;
    engine::Ref<engine::GameObject> popupListLevel;
    engine::Ref<engine::GameObject> popupGarage;
    engine::Ref<DailyRewardPopup> popupDailyReward;
    engine::Ref<engine::GameObject> goTrack;  // with a canvas group
    engine::Ref<engine::GameObject> goScrollMode;
    engine::Ref<engine::GameObject> goScrollTrack;
    engine::Ref<engine::GameObject> goScrollFallBreak;
    std::vector<engine::Ref<ModeUIFrame>> frameModes;
    int32_t currentTrackSelected = 0;
    engine::Vec3 startCameraLocalPos{1.32f, -0.28f, -4.25f};
    engine::Vec2 startCameraRotation{22, -43};
    engine::Vec3 garageCameraLocalPos{-0.82f, -0.33f, -4.25f};
    engine::Vec2 garageCameraRotation{20, -126};
    engine::Ref<GarageCameraController> cameraController;
    engine::Ref<engine::Text> textTrackUnlocked;
    std::vector<engine::SpritePtr> arSpriteTrackUI;
    std::vector<engine::SpritePtr> arSpriteTrackFallBreakUI;
    engine::Prefab prefabTrackUI;  // carries a TrackUIController
    engine::Ref<engine::Transform> tfTrackUI;
    engine::Ref<engine::Transform> tfTrackFallBreakUI;
    engine::Ref<engine::Text> textVersion;
    static inline bool loadRemoteConfigCachedData = false;
    static inline bool playSceneLoaded = false;
    engine::Ref<engine::GameObject> goCarHome;
    engine::Ref<engine::GameObject> goRoad1;
    engine::Ref<engine::GameObject> cameraHome;

    void Awake() override;
    void OnDestroy() override;

    // Balances and messages.
    void SetCashUI();
    void SetDiamondUI();
    void ShowText(const std::string& st);
    void ShowComingSoon();
    void ShowMessage(const std::string& msg);

    // Flow.
    void SetCarHomeMove();
    engine::Routine CoWaitLoading();
    void SetTrackUI();
    void SetTrackFallBreakUI();
    void OnClickPlay();
    void ShowMode(bool isBack);
    void OnClickTrackMode();
    void OnClickFallMode();
    void OnClickSelectTrack(GameMode gameMode, int id);
    void OnClickGarage();
    void OnClickShowHome();
    void OnClickReady();
    void OnClickPlayGame();
    engine::Routine CoWaitPlayGame();
    void OnClickBack();
    void OnClickGetCash();
    void OnClickGetDiamond();

    // Entry rewards shown on the level lists.
    static int TrackRewardCash(GameMode mode, int index);
    static int TrackRewardDiamond(GameMode mode, int index);

  private:
    void BuildList(GameMode mode, engine::Transform* parent, int count, int unlocked,
                   const std::vector<engine::SpritePtr>& sprites);
    void RevealChildren(engine::Transform* parent);
    void ShowGarageCamera(bool active);
    static int ShownCarIndex();
};

}  // namespace game
