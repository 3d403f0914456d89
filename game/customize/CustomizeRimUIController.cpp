/*
 * Previews go straight onto the displayed car, while the start values hold what leaving brings
 * back. Showing the screen records the current choice; the selectors and slider then swap models
 * or move the spring's anchor. Apply raises the start values to the previewed ones once the price
 * is paid. Hiding restores whatever still differs from the start values, so buying and leaving
 * close through the same path.
 */
#include "game/customize/CustomizeRimUIController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio/Volumes.h"
#include "game/customize/CarCustomizeProperty.h"
#include "game/customize/CarVisualKeeper.h"
#include "game/customize/SelectOptionPanel.h"
#include "game/customize/WheelCatalog.h"
#include "game/profile/Balance.h"
#include "game/profile/UserData.h"
#include "game/props/Oscilation.h"
#include "game/ui/SimpleSlider.h"

namespace game {

void CustomizeRimUIController::Awake() {
    SetPriceText(costText.Get(), cashPerPaint);
    // The callbacks test this reference before each use, so a call that finds it empty does
    // nothing to the screen.
    engine::Ref<CustomizeRimUIController> self(this);
    if (selectWheelPanel)
        selectWheelPanel->OnIndexChanged = [self](int i) {
            // The offset is read when the step happens because each showing may change it. With an
            // offset of 1, position 0 gives -1 and position 3 gives catalogue model 2.
            if (self) self->OnWheelIndexChanged(i - self->rimOffset_);
        };
    if (selectTirePanel)
        selectTirePanel->OnIndexChanged = [self](int i) {
            if (self) self->OnTireIndexChanged(i - self->tireOffset_);
        };
    // The tick state lives inside the callback and carries over from one value to the next, hence
    // the mutable lambda.
    if (distanceSlider)
        distanceSlider->OnValueChanged = [self, ticks = sound::SliderTicks()](float v) mutable {
            ticks.Follow(v);
            if (self) self->OnSuspensionChange(v);
        };
    InitializeAll(showAnimations);
}

// Gives null for no car, no keeper, too few mounts or an empty mount, and callers skip that wheel.
// The index must not be negative.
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
    for (int i = 0; i < 4; ++i)
        if (engine::Transform* mount = Mount(i)) wheels[i] = WheelCatalog::Shown(*mount, 0);
    // The first mount decides for the whole car whether its own rims and tyres are listed.
    engine::Transform* first = Mount(0);
    rimOffset_ = first && WheelCatalog::HasOwn(*first, 0) ? 1 : 0;
    tireOffset_ = first && WheelCatalog::HasOwn(*first, 1) ? 1 : 0;
    // The extra entry counts towards the total. An index of -1 with offset 1 selects position 0;
    // without own rims the clamp also gives 0, the first catalogue rim.
    if (selectWheelPanel)
        selectWheelPanel->SetIndex(std::max(0, wheelIndex + rimOffset_),
                                   static_cast<int>(WheelCatalog::Rims().size()) + rimOffset_);
    if (selectTirePanel)
        selectTirePanel->SetIndex(std::max(0, tireIndex + tireOffset_),
                                  static_cast<int>(WheelCatalog::Tires().size()) + tireOffset_);
    if (distanceSlider) {
        // Setting the knob reports back, which puts the anchor where the record says.
        distanceSlider->EnsureInitialized();
        distanceSlider->SetNormalizedValue(suspension);
    }
}

void CustomizeRimUIController::Swap(int child, int index) {
    for (int i = 0; i < 4; ++i) {
        engine::Transform* mount = Mount(i);
        if (!mount) continue;
        engine::GameObject* shown = WheelCatalog::Wear(*mount, child, index);
        // Only rims are tracked in wheels; a tyre swap leaves those references alone.
        if (child == 0) wheels[i] = shown ? &shown->transform() : nullptr;
    }
}

void CustomizeRimUIController::ChangeWheel(int index) {
    wheelIndex = index;
    Swap(0, index);
    // Turn the front wheels so the new rims face the camera.
    for (int i = 0; i < 2; ++i)
        if (engine::Transform* mount = Mount(i)) mount->SetLocalEulerAngles(engine::Vec3(0, 25, 0));
}

void CustomizeRimUIController::ChangeTire(int index) {
    tireIndex = index;
    Swap(1, index);
}

// The value is stored even when there is no spring to move, so a purchase still records it. A
// value of 0 puts the anchor at its start position and 0.5 moves it half the maximum distance
// along the direction.
void CustomizeRimUIController::ChangeSuspension(float value) {
    suspension = value;
    if (!oscilation) return;
    oscilation->transform().SetPosition(chassisStartPosition +
                                        suspensionDirection *
                                            (value * CarCustomizeProperty::maxSuspensionDistance));
}

// One price covers rim, tyre and height together. A failed payment returns before anything is
// committed, leaving the screen open with its preview.
void CustomizeRimUIController::Apply() {
    UserData* user = UserData::current.get();
    if (!user || !Balance::Spend(user->cash, cashPerPaint)) return;
    if (carCustomizeProperty) carCustomizeProperty->suspension = suspension;
    startWheelIndex = wheelIndex;
    startTireIndex = tireIndex;
    startSuspension = suspension;
    // The record and start values must be up to date before the owner is told, as it may read
    // them. Hide comes last and then finds nothing to restore.
    if (OnBought) OnBought();
    Hide();
}

void CustomizeRimUIController::OnUIHide() {
    if (wheelIndex != startWheelIndex) ChangeWheel(startWheelIndex);
    if (tireIndex != startTireIndex) ChangeTire(startTireIndex);
    if (suspension != startSuspension) ChangeSuspension(startSuspension);
    // Keep the selectors on the committed choice for the next visit.
    if (selectWheelPanel) selectWheelPanel->index = std::max(0, startWheelIndex + rimOffset_);
    // The index is written directly, which leaves the total alone and raises no change callback.
    if (selectTirePanel) selectTirePanel->index = std::max(0, startTireIndex + tireOffset_);
}

}  // namespace game
