/*
 * Converts keyboard keys and controller buttons to a stable id or a screen label, and ids back to
 * enum values, through two constant tables. The enum value is the table index in both directions,
 * so a new enumerator needs its entry at the same position. Count fixes the array sizes: a surplus
 * entry fails to compile, but a missing one compiles and leaves null pointers in the last slot.
 */
#include "engine/input/KeyNames.h"

#include <array>

namespace engine {
namespace {

// Ids must stay unique within a table because the reverse lookup returns the first match. Labels
// are not searched, so they can be reworded freely.
struct Named {
    const char* id;
    const char* label;
};

// In the order of KeyCode, so a key's index is its entry.
constexpr std::array<Named, static_cast<size_t>(KeyCode::Count)> kKeys{{
    {"None", "-"},
    {"A", "A"},
    {"B", "B"},
    {"C", "C"},
    {"D", "D"},
    {"E", "E"},
    {"F", "F"},
    {"G", "G"},
    {"H", "H"},
    {"I", "I"},
    {"J", "J"},
    {"K", "K"},
    {"L", "L"},
    {"M", "M"},
    {"N", "N"},
    {"O", "O"},
    {"P", "P"},
    {"Q", "Q"},
    {"R", "R"},
    {"S", "S"},
    {"T", "T"},
    {"U", "U"},
    {"V", "V"},
    {"W", "W"},
    {"X", "X"},
    {"Y", "Y"},
    {"Z", "Z"},
    {"Alpha0", "0"},
    {"Alpha1", "1"},
    {"Alpha2", "2"},
    {"Alpha3", "3"},
    {"Alpha4", "4"},
    {"Alpha5", "5"},
    {"Alpha6", "6"},
    {"Alpha7", "7"},
    {"Alpha8", "8"},
    {"Alpha9", "9"},
    {"Space", "Space"},
    {"Escape", "Escape"},
    {"Return", "Return"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"Delete", "Delete"},
    {"LeftShift", "Left Shift"},
    {"RightShift", "Right Shift"},
    {"LeftControl", "Left Ctrl"},
    {"RightControl", "Right Ctrl"},
    {"LeftAlt", "Left Alt"},
    {"RightAlt", "Right Alt"},
    {"UpArrow", "Up"},
    {"DownArrow", "Down"},
    {"LeftArrow", "Left"},
    {"RightArrow", "Right"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F11", "F11"},
    {"F12", "F12"},
}};

// In the order of GamepadButton.
constexpr std::array<Named, static_cast<size_t>(GamepadButton::Count)> kButtons{{
    {"South", "A button"},
    {"East", "B button"},
    {"West", "X button"},
    {"North", "Y button"},
    {"Back", "Back"},
    {"Start", "Start"},
    {"LeftShoulder", "Left bumper"},
    {"RightShoulder", "Right bumper"},
    {"LeftStick", "Left stick click"},
    {"RightStick", "Right stick click"},
    {"DPadUp", "D-pad up"},
    {"DPadDown", "D-pad down"},
    {"DPadLeft", "D-pad left"},
    {"DPadRight", "D-pad right"},
}};

}  // namespace

// The cast to an unsigned type turns a negative value into a huge one, so a single bound check
// covers both ends; KeyCode::Count gives "None".
const char* KeyId(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i < kKeys.size() ? kKeys[i].id : "None";
}

// The match is exact and case-sensitive: "Alpha1" is found at index 28, while its label "1" gives
// nullopt. "None" is a valid id and yields KeyCode::None, which is not the same as nullopt.
std::optional<KeyCode> KeyFromId(const std::string& id) {
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (id == kKeys[i].id) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string KeyLabel(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i < kKeys.size() ? kKeys[i].label : "-";
}

// GamepadButton has no None value, so the "None" returned for an out-of-range button does not
// convert back: ButtonFromId gives nullopt for it.
const char* ButtonId(GamepadButton button) {
    size_t i = static_cast<size_t>(button);
    return i < kButtons.size() ? kButtons[i].id : "None";
}

std::optional<GamepadButton> ButtonFromId(const std::string& id) {
    for (size_t i = 0; i < kButtons.size(); ++i)
        if (id == kButtons[i].id) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

std::string ButtonLabel(GamepadButton button) {
    size_t i = static_cast<size_t>(button);
    return i < kButtons.size() ? kButtons[i].label : "-";
}

}  // namespace engine
