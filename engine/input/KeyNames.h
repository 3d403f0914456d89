#pragma once
// Names of keys and controller buttons: a stable id for files and scripts ("UpArrow", "A",
// "Alpha1", "South") and a short label for the screen ("Up", "A", "1", "A button").
#include <optional>
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

const char* KeyId(KeyCode key);
std::optional<KeyCode> KeyFromId(const std::string& id);
std::string KeyLabel(KeyCode key);

const char* ButtonId(GamepadButton button);
std::optional<GamepadButton> ButtonFromId(const std::string& id);
std::string ButtonLabel(GamepadButton button);

}  // namespace engine
