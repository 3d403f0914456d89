#pragma once
// The persistent key-value store: integers, floats and texts by key. Changes live in memory
// until Save, which writes them all at once.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using StoreValue = std::variant<int32_t, float, std::string>;

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    bool HasKey(const std::string& key) const;
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int32_t value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }

    virtual std::optional<StoreValue> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, StoreValue value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change durable; returns false when the write failed (nothing half-written).
    virtual bool Save() = 0;
    virtual bool IsPersistent() const = 0;
};

// The running engine's store, as game code reads it. The engine binds its store here when it
// starts (and gives the previous one back when it ends), so the store never looks the engine up.
class Prefs {
  public:
    static void Bind(KeyValueStore* store);
    static KeyValueStore* Bound();
    static bool HasKey(const std::string& key);
    // The stored value in whatever type it has; nullopt when the key is absent.
    static std::optional<StoreValue> Get(const std::string& key);
    static void Set(const std::string& key, StoreValue value);
    static int32_t GetInt(const std::string& key, int32_t fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
