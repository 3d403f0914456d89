#pragma once
// The garage: the preview cars, the roster tiles and the rules for unlocking a car with cash,
// diamonds or watched rewarded ads. The menu opens it, reads the shown tile on Ready or Play
// and moves the garage camera; the daily reward unlocks its cars through UnlockCarExternal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CarInfoData;
class CarUIFrame;

class GarageController : public engine::Component {
  public:
    static engine::Ref<GarageController> Instance;

    std::vector<engine::Prefab> arPrefabCar;
    std::vector<engine::Ref<engine::GameObject>> listCars;
    engine::Ref<engine::Transform> tfCar;
    engine::Ref<engine::Text> textCarName, textSpeed, textPower, textBrake, textDrift;
    engine::Ref<engine::Image> fillSpeed, fillPower, fillBrake, fillDrift;
    engine::Ref<CarUIFrame> currentCarSelected;
    engine::Prefab prefabCarUI;      // root carries a CarUIFrame
    engine::Prefab prefabCarBackup;  // closing tile after the last car
    engine::Ref<engine::Transform> tfCarUI;
    std::vector<std::shared_ptr<engine::Sprite>> arSpriteCarUI;
    std::vector<engine::Ref<CarUIFrame>> listCarUIFrames;
    engine::Ref<engine::GameObject> buttonPlay, buttonReady;
    engine::Ref<engine::GameObject> buttonUnlockCarCash;  // child 0 price text, child 1 icon
    engine::Ref<engine::GameObject> buttonUnlockCarAds;   // child 0 progress text

    // The menu's balances and offers, wired by the scene: not enough cash opens the
    // cash-for-ad offer; a cash unlock refreshes the cash label.
    std::function<void()> openOfferCash;
    std::function<void()> refreshCashUI;
    // Told whenever another car is shown (the scene's display name label, thumbnails).
    std::function<void(int)> onCarShown;

    void Awake() override;
    void OnDestroy() override;

    void InitCar();
    void InitCarUI();
    void ShowSelectedCar(int id);
    void SetCarInfo(const CarInfoData& carData);
    void UpdateCarFrameState(CarUIFrame& carUIFrame);
    void SetButtonUnlockCar(int cash, int diamond, int ads);
    void OnClickUnlockCar(int currencyType);
    void UnlockCarInternal(int currencyType);
    void UnlockCarExternal(int carID);
    void DelayDoFunction(float delay, std::function<void()> action);

  private:
    void StripCar(engine::GameObject& car);
};

// Holds the garage screen's labels, bars and tiles for other screens to find.
class GarageUIController : public engine::Component {
  public:
    static engine::Ref<GarageUIController> Instance;
    engine::Ref<engine::Text> textCarName, textSpeed, textPower, textBrake, textDrift;
    engine::Ref<engine::Image> fillSpeed, fillPower, fillBrake, fillDrift;
    engine::Ref<CarUIFrame> currentCarSelected;
    std::vector<engine::Ref<CarUIFrame>> listCarUIFrames;
    void Awake() override { Instance = this; }
};

}  // namespace game
