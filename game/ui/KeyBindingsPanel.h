#pragma once
// The settings panel's rebinding rows. Tapping a slot (a keyboard key of an action, or its
// controller button) makes it listen: the next key or button pressed is bound there unless it
// already drives another action, which is refused with a message; Escape (or the controller's
// Back) stops listening. Every change is written to the store at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/DriveBindings.h"

namespace engine {
class Text;
}

namespace game {

class KeyBindingsPanel : public engine::Component {
  public:
    struct Slot {
        engine::DriveAction action = engine::DriveAction::Throttle;
        int key = 0;  // keyboard slot 0 or 1; -1 for the controller button
        engine::Ref<engine::Text> label;
    };
    std::vector<Slot> slots;
    engine::Ref<engine::Text> message;  // what happened last ("Press a key for Throttle")
    int listening = -1;                 // index into `slots`, -1 when not listening
    // Key shortcuts of the screen (its Done button's Escape, say) that stand aside while a slot
    // listens, so the key pressed is bound (or cancels) and does nothing else.
    std::vector<engine::Ref<engine::Component>> shortcuts;

    // Makes a slot listen for the next key or button.
    void Listen(int slot);
    void StopListening();
    // Back to the default keys and buttons.
    void ResetToDefaults();
    // Writes every slot's label from the bindings in force.
    void Refresh();

    void OnEnable() override { Refresh(); }
    void OnDisable() override { StopListening(); }
    void Update() override;

  private:
    // `owner` names what already holds the key or button, for a refusal.
    void Bound(bool ok, const std::string& what, const std::string& owner);
    void Save();
    void SetListening(int slot);
    bool restoreShortcuts_ = false;  // switch the shortcuts back on at the next quiet frame
};

}  // namespace game
