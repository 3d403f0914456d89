/*
 * Reads and writes go straight to the map; Get hands out a copy, which later Sets leave unchanged.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

std::optional<StoreValue> MemoryStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::Set(const std::string& key, StoreValue value) {
    values_[key] = std::move(value);
}

}  // namespace engine
