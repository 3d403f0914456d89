#pragma once
// The wheels and suspension screen: previews a rim and tyre on the displayed car and a ride
// height through the spring its chassis follows; buying commits them, leaving restores them.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/customize/CustomizeScreen.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct CarCustomizeProperty;
class Oscilation;
class SelectOptionPanel;
class SimpleSlider;

class CustomizeRimUIController : public CustomizeScreen {
  public:
    static constexpr int cashPerPaint = 100;
    std::string carId;
    engine::Ref<SelectOptionPanel> selectWheelPanel;
    engine::Ref<SimpleSlider> distanceSlider;
    engine::Ref<Oscilation> oscilation;
    engine::Ref<engine::Text> costText;
    std::function<void(int, float)> OnApply;  // never raised
    int wheelIndex = 0;
    float suspension = 0;
    int startWheelIndex = 0;
    float startSuspension = 0;
    std::array<engine::Ref<engine::Transform>, 4> wheels;
    CarCustomizeProperty* carCustomizeProperty = nullptr;  // the displayed car's record
    engine::Ref<engine::GameObject> carObject;
    engine::Ref<engine::Transform> chassis;
    engine::Vec3 chassisStartPosition{0};
    engine::Vec3 suspensionDirection{0, 1, 0};

    // A wheel or tyre index of -1 stands for the car's own models (not from the catalogue):
    // they are put aside while a catalogue model is previewed and come back when it goes.

    // The tyre choice, previewed and committed like the wheel.
    engine::Ref<SelectOptionPanel> selectTirePanel;
    int tireIndex = 0;
    int startTireIndex = 0;
    // Raised once a purchase has been paid for, so the owner can keep the wheel choice.
    std::function<void()> OnBought;

    void Awake() override;
    // The selectors list the car's own rims and tyres first ("Original") when it has them:
    // selector position p is catalogue model p - offset, and -1 the car's own.
    int rimOffset() const { return rimOffset_; }
    int tireOffset() const { return tireOffset_; }
    void Apply();
    void OnWheelIndexChanged(int index) { ChangeWheel(index); }
    void OnTireIndexChanged(int index) { ChangeTire(index); }
    void OnSuspensionChange(float value) { ChangeSuspension(value); }

    void OnUIShow();
    void OnUIHide();
    void ChangeWheel(int index);
    void ChangeTire(int index);
    void ChangeSuspension(float value);

  protected:
    void OnShowTweensStarted() override { OnUIShow(); }
    void OnHideFadeStarted() override { OnUIHide(); }

  private:
    engine::Transform* Mount(int i) const;
    // Puts catalogue model `index` (or the car's own for -1) at `child` of every mount.
    void Swap(int child, int index);

    int rimOffset_ = 0, tireOffset_ = 0;
};

}  // namespace game
