/*
 * Previews a decal tint in the material and sells it together with the picture chosen in the
 * selector. OnEnable records the tint and picture, picker reports overwrite the tint, and
 * OnDisable writes both recorded values back. Paint hands the purchase to OnApply before hiding
 * the screen.
 */
#include "game/customize/CustomizeDecalUIController.h"

#include "game/customize/ColorPicker.h"
#include "game/customize/SelectOptionPanel.h"
#include "game/profile/Balance.h"
#include "game/profile/UserData.h"

namespace game {

namespace {
const int kDecalColor = engine::PropertyToID("_DecalColor");
const int kMainTex = engine::PropertyToID("_MainTex");
}  // namespace

void CustomizeDecalUIController::Awake() {
    SetPriceText(costText.Get(), cashPerPaint);
    engine::Ref<CustomizeDecalUIController> self(this);
    if (colorPicker)
        colorPicker->OnColorChanged = [self](engine::Color c) {
            if (self) self->OnColorChanged(c);
        };
    if (selectDecalPanel)
        selectDecalPanel->OnIndexChanged = [self](int i) {
            if (self) self->OnDecalChanged(i);
        };
    InitializeAll(showAnimations);
}

void CustomizeDecalUIController::OnEnable() {
    if (material) {
        startColor = material->GetColor(kDecalColor).value_or(engine::Color::White());
        startDecal = material->GetTexture(kMainTex);
    }
    if (!colorPicker) return;
    // Connects the controls before SetColor, whose result arrives through their callbacks.
    colorPicker->EnsureInitialized();
    colorPicker->SetColor(startColor);
}

void CustomizeDecalUIController::OnColorChanged(engine::Color color) {
    if (material) material->SetColor(kDecalColor, color);
}

void CustomizeDecalUIController::Paint() {
    UserData* user = UserData::current.get();
    if (!user || !Balance::Spend(user->cash, cashPerPaint)) return;
    if (colorPicker) startColor = colorPicker->Color();
    // The selector's index is read only at purchase; without a panel, position 0 is reported.
    if (OnApply) OnApply(startColor, selectDecalPanel ? selectDecalPanel->index : 0);
    Hide();
}

void CustomizeDecalUIController::OnDisable() {
    if (!material) return;
    // After a purchase startColor is the bought tint, but startDecal is still the picture from
    // opening, since Paint does not change it.
    material->SetColor(kDecalColor, startColor);
    material->SetTexture(kMainTex, startDecal);
}

}  // namespace game
