/*
 * Previews paint by writing each picked colour straight into the material, with startColor as the
 * value to return to. OnEnable records it, Paint replaces it with the bought colour, and OnDisable
 * writes it back however the screen closes.
 */
#include "game/customize/CustomizeColorUIController.h"

#include "game/customize/ColorPicker.h"
#include "game/profile/Balance.h"
#include "game/profile/UserData.h"

namespace game {

namespace {
const int kMainColor = engine::PropertyToID("_MainColor");
}

void CustomizeColorUIController::Awake() {
    engine::Ref<CustomizeColorUIController> self(this);
    if (colorPicker)
        colorPicker->OnColorChanged = [self](engine::Color c) {
            if (self) self->OnColorChanged(c);
        };
    InitializeAll(showAnimations);
    SetPriceText(costText.Get(), cashPerPaint);
}

void CustomizeColorUIController::OnEnable() {
    if (material) startColor = material->GetColor(kMainColor).value_or(engine::Color::White());
    if (!colorPicker) return;
    // The picker's own Start may not have run yet, and without its callbacks SetColor would move
    // the controls but report no colour.
    colorPicker->EnsureInitialized();
    colorPicker->SetColor(startColor);
}

void CustomizeColorUIController::OnColorChanged(engine::Color color) {
    if (material) material->SetColor(kMainColor, color);
}

void CustomizeColorUIController::Paint() {
    UserData* user = UserData::current.get();
    // With no profile or a refused spend, nothing is applied and the screen stays open.
    if (!user || !Balance::Spend(user->cash, cashPerPaint)) return;
    if (colorPicker) startColor = colorPicker->Color();
    if (OnColorApplied) OnColorApplied(startColor);
    Hide();
}

void CustomizeColorUIController::OnDisable() {
    if (material) material->SetColor(kMainColor, startColor);
}

}  // namespace game
