#include "game/customize/CustomizeRimUIController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/customize/CarCustomizeProperty.h"
#include "game/customize/CarVisualKeeper.h"
#include "game/customize/SelectOptionPanel.h"
#include "game/customize/WheelCatalog.h"
#include "game/profile/UserData.h"
#include "game/props/Oscilation.h"
#include "game/ui/SimpleSlider.h"

namespace game {

void CustomizeRimUIController::Awake() {
    SetPriceText(costText.Get(), cashPerPaint);
    engine::Ref<CustomizeRimUIController> self(this);
    if (selectWheelPanel)
        selectWheelPanel->OnIndexChanged = [self](int i) {
            if (self) self->OnWheelIndexChanged(i);
        };
    if (selectTirePanel)
        selectTirePanel->OnIndexChanged = [self](int i) {
            if (self) self->OnTireIndexChanged(i);
        };
    if (distanceSlider)
        distanceSlider->OnValueChanged = [self](float v) {
            if (self) self->OnSuspensionChange(v);
        };
    InitializeAll(showAnimations);
}

engine::Transform* CustomizeRimUIController::Mount(int i) const {
    auto* keeper = carObject ? carObject->GetComponent<CarVisualKeeper>() : nullptr;
    if (!keeper || i >= static_cast<int>(keeper->wheelPositions.size())) return nullptr;
    engine::GameObject* mount = keeper->wheelPositions[i].Get();
    return mount ? &mount->transform() : nullptr;
}

void CustomizeRimUIController::OnUIShow() {
    startWheelIndex = wheelIndex;
    startTireIndex = tireIndex;
    suspension = startSuspension = carCustomizeProperty ? carCustomizeProperty->suspension : 0;
    wheels = {};
    for (int i = 0; i < 4; ++i) {
        engine::Transform* mount = Mount(i);
        if (mount && mount->childCount() > 0) wheels[i] = mount->GetChild(0);
    }
    if (selectWheelPanel)
        selectWheelPanel->SetIndex(wheelIndex, static_cast<int>(WheelCatalog::Rims().size()));
    if (selectTirePanel)
        selectTirePanel->SetIndex(tireIndex, static_cast<int>(WheelCatalog::Tires().size()));
    if (distanceSlider) {
        // Setting the knob reports back, which puts the anchor where the record says.
        distanceSlider->EnsureInitialized();
        distanceSlider->SetNormalizedValue(suspension);
    }
}

void CustomizeRimUIController::ChangeWheel(int index) {
    wheelIndex = index;
    for (auto& rim : wheels)
        if (rim) engine::DestroyImmediate(&rim->gameObject());
    for (int i = 0; i < 4; ++i) {
        engine::Transform* mount = Mount(i);
        if (!mount) continue;
        wheels[i] = &WheelCatalog::InstallRim(*mount, index)->transform();
        // Turn the front wheels so the new rims face the camera.
        if (i < 2) mount->SetLocalEulerAngles(engine::Vec3(0, 25, 0));
    }
}

void CustomizeRimUIController::ChangeTire(int index) {
    tireIndex = index;
    for (int i = 0; i < 4; ++i) {
        engine::Transform* mount = Mount(i);
        if (!mount) continue;
        if (mount->childCount() > 1) engine::DestroyImmediate(&mount->GetChild(1)->gameObject());
        WheelCatalog::InstallTire(*mount, index);
    }
}

void CustomizeRimUIController::ChangeSuspension(float value) {
    suspension = value;
    if (!oscilation) return;
    oscilation->transform().SetPosition(chassisStartPosition +
                                        suspensionDirection *
                                            (value * CarCustomizeProperty::maxSuspensionDistance));
}

void CustomizeRimUIController::Apply() {
    UserData* user = UserData::current.get();
    if (!user || user->cash < cashPerPaint) return;
    user->cash -= cashPerPaint;
    if (carCustomizeProperty) carCustomizeProperty->suspension = suspension;
    startWheelIndex = wheelIndex;
    startTireIndex = tireIndex;
    startSuspension = suspension;
    if (OnBought) OnBought();
    Hide();
}

void CustomizeRimUIController::OnUIHide() {
    if (wheelIndex != startWheelIndex) ChangeWheel(startWheelIndex);
    if (tireIndex != startTireIndex) ChangeTire(startTireIndex);
    if (suspension != startSuspension) ChangeSuspension(startSuspension);
    // Keep the selectors on the committed choice for the next visit.
    if (selectWheelPanel) selectWheelPanel->index = startWheelIndex;
    if (selectTirePanel) selectTirePanel->index = startTireIndex;
}

}  // namespace game
