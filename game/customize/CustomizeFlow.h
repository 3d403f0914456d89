#pragma once
// Runs the customisation screens for the displayed car: the hub hands over to the paint,
// decal and wheel screens and takes the player back to the hub when they close; purchases are
// copied into the car's record, kept under the car's key and the profile is saved.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

namespace game {

class CustomizeUIController;
class CustomizeColorUIController;
class CustomizeDecalUIController;
class CustomizeRimUIController;
class SelectOptionPanel;

class CustomizeFlow : public engine::Component {
  public:
    engine::Ref<CustomizeUIController> hub;
    engine::Ref<CustomizeColorUIController> colorScreen;
    engine::Ref<CustomizeDecalUIController> decalScreen;
    engine::Ref<CustomizeRimUIController> rimScreen;

    void Awake() override;

    // Opens the hub for `car` (a car object with body renderers and wheel mounts; see
    // CarCustomizeApplier). `onClosed` runs when the player leaves the hub.
    void Open(engine::GameObject& car, const std::string& carId, std::function<void()> onClosed);
    // Leaves whichever screen is open, as its back button does.
    void Back();
    bool IsOpen() const;

    engine::GameObject* car() const { return car_.Get(); }
    const std::string& carId() const { return carId_; }

  private:
    void ShowHub();
    void Finish();
    void Persist();

    engine::Ref<engine::GameObject> car_;
    std::string carId_;
    engine::MaterialPtr bodyMaterial_;
    // The body material as it was before the visit: other cars may share it and show it.
    engine::PropertySet savedMaterial_;
    std::function<void()> onClosed_;
};

}  // namespace game
