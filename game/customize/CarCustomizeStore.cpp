/*
 * Turns a car's customisation into JSON text and back, and keeps that text in the preference store
 * under the car's key. Reading starts from a copy of the catalogue look and replaces a field once
 * its value passes the checks, while a Reader collects what did not fit. Load logs those problems
 * and clears away an entry that gives no result at all. Writing goes through Stage, and Save adds
 * the flush.
 */
#include "game/customize/CarCustomizeStore.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/KeptAside.h"
#include "engine/store/KeyValueStore.h"
#include "game/customize/DecalCatalog.h"
#include "game/customize/WheelCatalog.h"

namespace game {

using Json = nlohmann::ordered_json;

namespace {

Json ColorJson(const engine::Color& c) {
    using engine::json::FloatForJson;
    return Json::array(
        {FloatForJson(c.r), FloatForJson(c.g), FloatForJson(c.b), FloatForJson(c.a)});
}

using engine::data::Reader;
using engine::data::Value;

// All or nothing: out is assigned after the four components have passed. For [0.2, 0.4, 1.5, 1]
// the loop warns at index 2 and returns, so the 0.2 and 0.4 already read are dropped with the
// local array. A missing key returns without a warning.
void ReadColor(Reader& r, const Value& j, const char* key, engine::Color& out) {
    const Value* v = j.Find(key);
    if (!v) return;
    std::string at = engine::data::Pointer("", key);
    if (!v->IsArray() || v->size() != 4) {
        r.Warn(at, "expected [r, g, b, a] in 0..1; the car's own colour stays");
        return;
    }
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
        const Value& e = (*v)[i];
        if (!e.IsFinite() || e.AsDouble() < 0 || e.AsDouble() > 1) {
            r.Warn(engine::data::Pointer(at, i), "must lie in [0, 1]; the car's own colour stays");
            return;
        }
        c[i] = static_cast<float>(e.AsDouble());
    }
    out = {c[0], c[1], c[2], c[3]};
}

// A model id: empty (the car's own) or one of `known`; anything else keeps the look's.
template <class List>
void ReadId(Reader& r, const Value& j, const char* key, const List& known, std::string& out) {
    std::string id = r.Text(j, "", key, out);
    // An id equal to the look's is accepted before the list is searched, so a car whose own id is
    // not in the catalogue loads without a warning.
    if (id.empty() || id == out) {
        out = id;
        return;
    }
    for (const auto& entry : known)
        if (entry.id == id) {
            out = id;
            return;
        }
    r.Warn(engine::data::Pointer("", key), "unknown id \"" + id + "\"; the car's own stays");
}

}  // namespace

std::string CarCustomizeStore::ToText(const CarCustomizeProperty& p) {
    // ordered_json keeps insertion order, so the fields come out in the order set here and not
    // sorted by name.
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

std::optional<CarCustomizeProperty> CarCustomizeStore::FromText(const std::string& text,
                                                                const CarCustomizeProperty& look,
                                                                Reader* report) {
    // Without a report from the caller, problems gather in this local reader and vanish on return;
    // the returned value is the same either way.
    Reader local("car_customize", /*strict=*/false);
    Reader& r = report ? *report : local;
    engine::data::ParseError error;
    std::optional<Value> j = engine::data::Parse(text, engine::json::RecordLimits(), error);
    if (!j) {
        r.Error(error.where, error.reason);
        return std::nullopt;
    }
    if (!j->IsObject()) {
        r.Error("/", "expected an object");
        return std::nullopt;
    }
    // The readers below leave their target as it is on bad input, so starting from look is what
    // makes it the fallback for each field.
    CarCustomizeProperty p = look;
    p.carId = r.Text(*j, "", "carId", look.carId);
    ReadColor(r, *j, "mainColor", p.mainColor);
    ReadColor(r, *j, "decorColor", p.decorColor);
    ReadId(r, *j, "decalTextureId", DecalCatalog::Entries(), p.decalTextureId);
    ReadId(r, *j, "rimId", WheelCatalog::Rims(), p.rimId);
    ReadId(r, *j, "tireId", WheelCatalog::Tires(), p.tireId);
    // Unlike the rim and tyre ids, this one is taken as text with no catalogue lookup.
    p.wheelId = r.Text(*j, "", "wheelId", look.wheelId);
    p.suspension = static_cast<float>(r.Number(*j, "", "suspension", look.suspension, 0, 1));
    return p;
}

std::optional<CarCustomizeProperty> CarCustomizeStore::Load(const std::string& carId,
                                                            const CarCustomizeProperty& look) {
    const std::string key = Key(carId);
    std::optional<engine::StoreValue> stored = engine::Prefs::Get(key);
    if (!stored) return std::nullopt;
    Reader r(key, /*strict=*/false);
    const std::string* text = std::get_if<std::string>(&*stored);
    std::optional<CarCustomizeProperty> p;
    // A stored value of another type never reaches FromText; p stays empty and takes the same path
    // as text that failed to parse.
    if (text) p = FromText(*text, look, &r);
    if (!p) {
        // No issues means the value was not text, so the message is made here. After a failed
        // parse the first issue is the reason, because FromText returns right after recording it.
        std::string why = r.issues().empty() ? key + ": /: expected a text" : r.issues()[0].Text();
        // The value is copied aside before its key is deleted. With the key gone, the next Load
        // returns at its first check and does not report the same entry again.
        std::string kept = engine::KeepAside(key + "_unreadable", *stored);
        engine::Log::Warning(why + ": unreadable customisation of car " + carId +
                             " kept aside under \"" + kept +
                             "\"; the car shows its catalogue look");
        engine::Prefs::DeleteKey(key);
        engine::Prefs::Save();
        return std::nullopt;
    }
    for (const engine::data::Issue& issue : r.issues()) engine::Log::Warning(issue.Text());
    // The key decides which car this is. A different carId inside the text is overwritten, so a
    // later Save goes back to the key that was read.
    p->carId = carId;
    return p;
}

bool CarCustomizeStore::Save(const CarCustomizeProperty& property) {
    Stage(property);
    return engine::Prefs::Save();
}

// The key comes from property.carId, so the caller must set it first; an empty id would write
// under the bare prefix.
void CarCustomizeStore::Stage(const CarCustomizeProperty& property) {
    engine::Prefs::SetString(Key(property.carId), ToText(property));
}

}  // namespace game
