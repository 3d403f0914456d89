#pragma once
// Which keys and controller buttons drive the car. Every action has two keyboard keys and one
// controller button; a key or button drives one action only, so a binding that is already in
// use elsewhere is refused. The analog triggers and the left stick always drive as well.
// Kept in the key-value store under "controls_bindings" as JSON of ids (see KeyNames.h).
#include <array>
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

class KeyValueStore;
namespace data {
class Reader;
}

enum class DriveAction { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Count };
constexpr int kDriveActionCount = static_cast<int>(DriveAction::Count);
constexpr int kKeysPerAction = 2;

// "throttle", "brake", "steer_left", "steer_right", "handbrake"; and the label on the screen.
const char* DriveActionId(DriveAction action);
const char* DriveActionLabel(DriveAction action);

class DriveBindings {
  public:
    static constexpr const char* kStoreKey = "controls_bindings";

    DriveBindings() { Reset(); }

    // The bindings in force for the desktop devices.
    static DriveBindings& Current();

    KeyCode key(DriveAction action, int slot) const { return keys_[Index(action)][slot]; }
    GamepadButton button(DriveAction action) const { return buttons_[Index(action)]; }

    // False (and nothing changes) when the key or button drives another action or slot.
    // KeyCode::None clears a key slot; a button cannot be cleared.
    bool BindKey(DriveAction action, int slot, KeyCode key);
    bool BindButton(DriveAction action, GamepadButton button);
    // The action (and slot) a key is bound to, if any.
    bool FindKey(KeyCode key, DriveAction& action, int& slot) const;

    // Arrows and WASD, Space; shoulders, d-pad and A.
    void Reset();
    bool IsDefault() const;

    std::string ToJson() const;
    // Reads what ToJson wrote. Unknown names, duplicates or a broken text leave the defaults
    // for what cannot be used and return false.
    // `why`, when given, says where and why a refused text is unreadable.
    bool FromJson(const std::string& text, std::string* why = nullptr);

    // Reads the stored bindings (defaults when none or unreadable) / writes them.
    void Load(const KeyValueStore& store);
    void Save(KeyValueStore& store) const;

  private:
    bool ReadInto(data::Reader& r, const std::string& text);
    static int Index(DriveAction a) { return static_cast<int>(a); }
    std::array<std::array<KeyCode, kKeysPerAction>, kDriveActionCount> keys_{};
    std::array<GamepadButton, kDriveActionCount> buttons_{};
};

}  // namespace engine
