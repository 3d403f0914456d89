#pragma once
// The customisation hub: three entries leading to the paint, decal and wheel screens. Its
// owner listens to the three callbacks and shows the matching screen.
#include <functional>

#include "game/customize/CustomizeScreen.h"

namespace game {

class CustomizeUIController : public CustomizeScreen {
  public:
    std::function<void()> OnCustomizeColorShow;
    std::function<void()> OnCustomizeDecalShow;
    std::function<void()> OnCustomizeRimShow;

    void Awake() override { InitializeAll(showAnimations); }

    void OpenCustomizeColor() { HandOver(OnCustomizeColorShow); }
    void OpenCustomizeDecal() { HandOver(OnCustomizeDecalShow); }
    void OpenCustomizeRim() { HandOver(OnCustomizeRimShow); }

  private:
    // Whoever waits for the hub to close is not told: the player is still customising.
    void HandOver(const std::function<void()>& next) {
        OnHide = nullptr;
        Hide();
        if (next) next();
    }
};

}  // namespace game
