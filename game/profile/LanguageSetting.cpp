/*
 * Turns the stored language choice into the catalogue's language and steps through the choices on
 * offer.
 */
#include "game/profile/LanguageSetting.h"

#include "engine/core/Catalogue.h"
#include "engine/store/KeyValueStore.h"

namespace game {

using engine::Catalogue;

std::string LanguageSetting::Stored(const engine::KeyValueStore& store) {
    std::string v = store.GetString(kKey, kAuto);
    return v == Catalogue::kEnglish || v == Catalogue::kChinese ? v : kAuto;
}

void LanguageSetting::Choose(engine::KeyValueStore& store, const std::string& choice) {
    // Stored unchecked; Apply reads it back through Stored, so an unknown choice acts as "auto".
    store.SetString(kKey, choice);
    Apply(store);
}

void LanguageSetting::Apply(const engine::KeyValueStore& store) {
    std::string choice = Stored(store);
    // The store keeps "auto" itself, so the system language is looked up again at each call.
    Catalogue::SetLanguage(choice == kAuto ? Catalogue::LanguageFromEnvironment() : choice);
}

std::string LanguageSetting::Next(const std::string& choice) {
    if (choice == kAuto) return Catalogue::kEnglish;
    if (choice == Catalogue::kEnglish) return Catalogue::kChinese;
    // Chinese closes the cycle here, and an unknown choice joins it here.
    return kAuto;
}

std::string LanguageSetting::Label(const std::string& choice) {
    // Each language is named in itself, so a player lost in the other one still finds theirs.
    if (choice == Catalogue::kEnglish) return "English";
    if (choice == Catalogue::kChinese) return "中文";
    return "SYSTEM LANGUAGE";
}

}  // namespace game
