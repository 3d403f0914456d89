#pragma once
// The decal screen: the picker previews the decal tint live; the selector chooses the decal
// picture that the purchase reports. Leaving puts back the tint and picture the material had.
#include <functional>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/customize/CustomizeScreen.h"
#include "game/customize/DecalCatalog.h"

namespace game {

class ColorPicker;
class SelectOptionPanel;

class CustomizeDecalUIController : public CustomizeScreen {
  public:
    static constexpr int cashPerPaint = 100;
    std::string carId;
    engine::Ref<ColorPicker> colorPicker;
    engine::Ref<engine::Text> costText;
    engine::Ref<SelectOptionPanel> selectDecalPanel;
    std::function<void(engine::Color, int)> OnApply;
    engine::MaterialPtr material;
    engine::Color startColor;
    engine::TexturePtr startDecal;
    // What the selector offers for the car shown; its index is a position in this list.
    DecalChoices choices;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnColorChanged(engine::Color color);
    // The car keeps its picture while the selector moves; the screen shows the choice itself.
    void OnDecalChanged(int /*index*/) {}
    void Paint();
};

}  // namespace game
