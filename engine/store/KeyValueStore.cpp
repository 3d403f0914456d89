/*
 * Builds the typed getters on a store's virtual Get, and forwards the static Prefs calls to one
 * bound store. A getter treats a value of another type like a missing key and returns the
 * fallback. Prefs keeps just a pointer, so the bound store must outlive its use there.
 */
#include "engine/store/KeyValueStore.h"

#include <cassert>

namespace engine {

bool KeyValueStore::HasKey(const std::string& key) const {
    return Get(key).has_value();
}

// No conversion takes place between types: after SetFloat("a", 3), GetInt("a", 7) returns 7.
int32_t KeyValueStore::GetInt(const std::string& key, int32_t fallback) const {
    auto v = Get(key);
    if (v && std::holds_alternative<int32_t>(*v)) return std::get<int32_t>(*v);
    return fallback;
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) const {
    auto v = Get(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    auto v = Get(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    return fallback;
}

namespace {
// Not owned; Bind replaces it without deleting or saving the previous store.
KeyValueStore* g_bound = nullptr;

// Precondition of the forwarding calls below: Bind has been given a non-null store.
KeyValueStore& S() {
    assert(g_bound && "no store is bound");
    return *g_bound;
}
}  // namespace

void Prefs::Bind(KeyValueStore* store) {
    g_bound = store;
}
// May return null, so a caller can test for a store or remember it for rebinding.
KeyValueStore* Prefs::Bound() {
    return g_bound;
}

bool Prefs::HasKey(const std::string& key) {
    return S().HasKey(key);
}
std::optional<StoreValue> Prefs::Get(const std::string& key) {
    return S().Get(key);
}
void Prefs::Set(const std::string& key, StoreValue value) {
    S().Set(key, std::move(value));
}
int32_t Prefs::GetInt(const std::string& key, int32_t fallback) {
    return S().GetInt(key, fallback);
}
float Prefs::GetFloat(const std::string& key, float fallback) {
    return S().GetFloat(key, fallback);
}
std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    return S().GetString(key, fallback);
}
void Prefs::SetInt(const std::string& key, int32_t value) {
    S().SetInt(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    S().SetFloat(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    S().SetString(key, value);
}
void Prefs::DeleteKey(const std::string& key) {
    S().DeleteKey(key);
}
void Prefs::DeleteAll() {
    S().DeleteAll();
}
bool Prefs::Save() {
    return S().Save();
}

}  // namespace engine
