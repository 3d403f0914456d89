#pragma once
// Runs the play scene: loads the level chosen in the profile under `tfTrack`, sets the sky,
// activates the out-of-zone volumes of the mode, spawns the chosen car and reports the level
// start. During play it holds the flags the outcome flow and the car read, the win effects,
// the chase camera and a helper that runs an action after a delay of game time.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Material.h"

namespace engine {
class CarController;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ChaseCameraController;

class GameManager : public engine::Component {
  public:
    static inline engine::Ref<GameManager> Instance;

    engine::Ref<engine::Transform> posSpawn;
    std::vector<engine::Prefab> arTracks;
    std::vector<engine::Prefab> arFallTracks;
    engine::Ref<engine::Transform> tfTrack;
    engine::Ref<engine::GameObject> goOutZoneTrack;
    engine::Ref<engine::GameObject> goOutZoneFallBreak;
    bool isGameEnd = false;
    engine::Ref<engine::GameObject> fxExplosion;
    engine::Ref<engine::GameObject> fxSmoke;
    engine::Ref<ChaseCameraController> chaseCamera;
    bool isShowWin = false;
    float timeForLastPlay = 0;
    std::vector<engine::MaterialPtr> arSkyboxMat;  // at least 4
    float drag = 1;
    engine::PhysicsMaterialPtr matFallBreak;
    int selectedVehicleIndex = 0;
    int selectedBehaviorIndex = 0;
    // Points of the tricks landed cleanly in this run of the level (game/stunts adds them);
    // the level-complete screen pays a bonus on them and the bests keep the highest.
    int stuntScore = 0;

    // Called when the level template cannot be built (an empty array, or a template whose
    // file failed to load): the scene builder sends the player back to the menu.
    std::function<void(const std::string& reason)> onLevelLoadFailed;
    // The level object instantiated under tfTrack; null when the load failed.
    engine::Ref<engine::GameObject> levelInstance;

    void Awake() override;
    void OnDestroy() override;

    // Runs `action` once after `delay` seconds of scaled game time.
    void DelayDoFunction(float delay, std::function<void()> action);
    // Replays the level through an interstitial.
    void RestartScene();

    // Targets for scene controls.
    void SetMobileController(int index);
    void SetBehavior(int index);
    void InitBehavior();
    void SelectVehicle(int index);
    void SetQuality(int index);
    void LoadGraphicQuality();
    void OnClickLoadMap(int id);
    void Quit();

    // The template chosen by mode and index (wrapping past the end); null when none.
    const engine::Prefab* ChooseLevelTemplate() const;
    // The sky material for the current level index (index mod 4).
    engine::MaterialPtr ChooseSky() const;

  private:
    void LoadLevel();
    void SpawnCar();
    void InstallVehicleHooks();
};

}  // namespace game
