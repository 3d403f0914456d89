#include "game/customize/CarCustomizeStore.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/KeyValueStore.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

Json ColorJson(const engine::Color& c) {
    using engine::json::FloatForJson;
    return Json::array(
        {FloatForJson(c.r), FloatForJson(c.g), FloatForJson(c.b), FloatForJson(c.a)});
}

bool Unit(const Json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < 0 || d > 1) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadColor(const Json& j, const char* key, engine::Color& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != 4) return false;
    engine::Color c;
    if (!Unit((*it)[0], c.r) || !Unit((*it)[1], c.g) || !Unit((*it)[2], c.b) ||
        !Unit((*it)[3], c.a))
        return false;
    out = c;
    return true;
}

bool ReadText(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::string CarCustomizeStore::ToText(const CarCustomizeProperty& p) {
    Json j;
    j["carId"] = p.carId;
    j["mainColor"] = ColorJson(p.mainColor);
    j["decorColor"] = ColorJson(p.decorColor);
    j["decalTextureId"] = p.decalTextureId;
    j["rimId"] = p.rimId;
    j["tireId"] = p.tireId;
    j["wheelId"] = p.wheelId;
    j["suspension"] = engine::json::FloatForJson(p.suspension);
    return j.dump();
}

std::optional<CarCustomizeProperty> CarCustomizeStore::FromText(const std::string& text) {
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    CarCustomizeProperty p;
    bool ok = ReadText(j, "carId", p.carId) && ReadColor(j, "mainColor", p.mainColor) &&
              ReadColor(j, "decorColor", p.decorColor) &&
              ReadText(j, "decalTextureId", p.decalTextureId) && ReadText(j, "rimId", p.rimId) &&
              ReadText(j, "tireId", p.tireId) && ReadText(j, "wheelId", p.wheelId);
    if (auto it = j.find("suspension"); ok && it != j.end()) ok = Unit(*it, p.suspension);
    if (!ok) return std::nullopt;
    return p;
}

std::optional<CarCustomizeProperty> CarCustomizeStore::Load(const std::string& carId) {
    const std::string key = Key(carId);
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::Prefs::GetString(key);
    std::optional<CarCustomizeProperty> p = FromText(text);
    if (!p) {
        engine::Log::Warning("Unreadable customisation of car " + carId +
                             " kept aside; the car shows its catalogue look");
        engine::Prefs::SetString(key + "_unreadable", text);
        engine::Prefs::DeleteKey(key);
        engine::Prefs::Save();
        return std::nullopt;
    }
    p->carId = carId;
    return p;
}

CarCustomizeProperty CarCustomizeStore::LoadOrDefault(const std::string& carId) {
    if (auto p = Load(carId)) return *p;
    CarCustomizeProperty fresh;
    fresh.carId = carId;
    return fresh;
}

bool CarCustomizeStore::Save(const CarCustomizeProperty& property) {
    Stage(property);
    return engine::Prefs::Save();
}

void CarCustomizeStore::Stage(const CarCustomizeProperty& property) {
    engine::Prefs::SetString(Key(property.carId), ToText(property));
}

}  // namespace game
