#pragma once
#include <map>

#include "engine/store/KeyValueStore.h"

namespace engine {

// A store that lives only in memory: tests, and the fallback when the disk cannot be used.
class MemoryStore : public KeyValueStore {
  public:
    std::optional<StoreValue> Get(const std::string& key) const override;
    void Set(const std::string& key, StoreValue value) override;
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    bool Save() override {
        ++saves_;
        return true;
    }
    bool IsPersistent() const override { return false; }
    int SaveCount() const { return saves_; }

  private:
    std::map<std::string, StoreValue> values_;
    int saves_ = 0;
};

}  // namespace engine
