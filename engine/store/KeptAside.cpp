/*
 * Probes numbered keys through Prefs until one is free or already holds an equal value, so a store
 * must be bound beforehand.
 */
#include "engine/store/KeptAside.h"

namespace engine {

std::string KeepAside(const std::string& base, const StoreValue& value) {
    for (int n = 1;; ++n) {
        std::string key = base;
        if (n > 1) key += "_" + std::to_string(n);
        std::optional<StoreValue> kept = Prefs::Get(key);
        if (!kept) {
            Prefs::Set(key, value);
            Prefs::Save();
            return key;
        }
        if (*kept == value) return key;
    }
}

}  // namespace engine
