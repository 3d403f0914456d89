#pragma once
// The interface language the player chose, beside the profile in the key-value store:
// "auto" (the system locale's), "en" or "zh_CN".
#include <string>

namespace engine {
class KeyValueStore;
}

namespace game {

struct LanguageSetting {
    static constexpr const char* kKey = "language";
    static constexpr const char* kAuto = "auto";

    // The stored choice ("auto" when none or an unknown one is stored).
    static std::string Stored(const engine::KeyValueStore& store);
    // Stores the choice and switches the interface to it.
    static void Choose(engine::KeyValueStore& store, const std::string& choice);
    // Switches the interface to the stored choice.
    static void Apply(const engine::KeyValueStore& store);
    // The next choice in the settings' cycle: auto, English, Chinese.
    static std::string Next(const std::string& choice);
    // How the settings show a choice ("SYSTEM LANGUAGE", "English", "中文").
    static std::string Label(const std::string& choice);
};

}  // namespace game
