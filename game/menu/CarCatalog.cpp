#include "game/menu/CarCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace game {

using engine::Color;
using engine::Log;
using nlohmann::json;
namespace math = engine::math;

const std::vector<std::string>& CarLook::Shapes() {
    static const std::vector<std::string> shapes = {"sedan",  "hatch", "coupe",  "wagon",
                                                    "pickup", "van",   "muscle", "wedge",
                                                    "buggy",  "suv",   "roadster"};
    return shapes;
}

const std::vector<std::string>& CarLook::WheelStyles() {
    static const std::vector<std::string> styles = {"spokes", "disc", "split", "offroad"};
    return styles;
}

const std::vector<std::string>& CarLook::Decals() {
    static const std::vector<std::string> decals = {"none", "stripes", "band", "twotone"};
    return decals;
}

namespace {

// Reads the fields of one JSON object, noting each problem with its place and falling back to
// the value already held, so one bad field never costs the whole car.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    void Error(const std::string& place, const std::string& reason) {
        std::string line = file_ + ": " + place + ": " + reason;
        Log::Error(line);
        errors_.push_back(line);
    }

    void Int(const json& o, const std::string& place, const char* key, int& out, int lo, int hi) {
        if (!o.contains(key)) return;
        const json& v = o[key];
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
            Error(place + "." + key, "expected a whole number from " + std::to_string(lo) + " to " +
                                         std::to_string(hi));
            return;
        }
        out = v.get<int>();
    }

    void Float(const json& o, const std::string& place, const char* key, float& out, float lo,
               float hi) {
        if (!o.contains(key)) return;
        const json& v = o[key];
        if (!v.is_number() || !(v.get<double>() >= lo) || !(v.get<double>() <= hi)) {
            char range[64];
            std::snprintf(range, sizeof range, "expected a number from %g to %g", lo, hi);
            Error(place + "." + key, range);
            return;
        }
        out = v.get<float>();
    }

    void Bool(const json& o, const std::string& place, const char* key, bool& out) {
        if (!o.contains(key)) return;
        if (!o[key].is_boolean()) return Error(place + "." + key, "expected true or false");
        out = o[key].get<bool>();
    }

    void String(const json& o, const std::string& place, const char* key, std::string& out) {
        if (!o.contains(key)) return;
        if (!o[key].is_string() || o[key].get<std::string>().empty())
            return Error(place + "." + key, "expected a non-empty text");
        out = o[key].get<std::string>();
    }

    void OneOf(const json& o, const std::string& place, const char* key, std::string& out,
               const std::vector<std::string>& allowed) {
        std::string v = out;
        String(o, place, key, v);
        if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) {
            std::string list;
            for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
            return Error(place + "." + key, "unknown value \"" + v + "\" (one of " + list + ")");
        }
        out = v;
    }

    void Colour(const json& o, const std::string& place, const char* key, Color& out) {
        if (!o.contains(key)) return;
        const json& v = o[key];
        unsigned r = 0, g = 0, b = 0;
        char tail = 0;
        if (!v.is_string() || v.get<std::string>().size() != 7 ||
            std::sscanf(v.get<std::string>().c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) != 3)
            return Error(place + "." + key, "expected a colour like \"#c81e1e\"");
        out = Color::Bytes(int(r), int(g), int(b));
    }

    bool Object(const json& parent, const std::string& place, const char* key) {
        if (!parent.contains(key)) return false;
        if (parent[key].is_object()) return true;
        Error(place + "." + key, "expected an object");
        return false;
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

void ReadHandling(Reader& r, const json& o, const std::string& place, CarHandling& h) {
    r.Int(o, place, "speed", h.speed, 0, 100);
    r.Int(o, place, "power", h.power, 0, 100);
    r.Int(o, place, "brake", h.brake, 0, 100);
    r.Int(o, place, "drift", h.drift, 0, 100);
    r.Float(o, place, "mass", h.mass, 400, 5000);
    r.Float(o, place, "suspensionTravel", h.suspensionTravel, 0.1f, 0.8f);
    std::string drive = h.allWheelDrive ? "all" : h.frontDrive ? "front" : "rear";
    r.OneOf(o, place, "drive", drive, {"front", "rear", "all"});
    h.allWheelDrive = drive == "all";
    h.frontDrive = drive == "front";
}

void ReadLook(Reader& r, const json& o, const std::string& place, CarLook& l) {
    r.OneOf(o, place, "body", l.body, CarLook::Shapes());
    r.Float(o, place, "length", l.length, 2.5f, 7.0f);
    r.Float(o, place, "width", l.width, 1.3f, 2.6f);
    r.Float(o, place, "height", l.height, 0.9f, 2.8f);
    r.Float(o, place, "clearance", l.clearance, 0.08f, 0.7f);
    r.Float(o, place, "cabinLength", l.cabinLength, 0.15f, 0.9f);
    r.Float(o, place, "cabinOffset", l.cabinOffset, -0.3f, 0.3f);
    r.Float(o, place, "wheelRadius", l.wheelRadius, 0.2f, 0.7f);
    r.Float(o, place, "wheelWidth", l.wheelWidth, 0.12f, 0.6f);
    r.Colour(o, place, "paint", l.paint);
    r.Colour(o, place, "accent", l.accent);
    r.Colour(o, place, "trim", l.trim);
    r.Colour(o, place, "glass", l.glass);
    r.Colour(o, place, "rim", l.rim);
    r.OneOf(o, place, "wheels", l.wheelStyle, CarLook::WheelStyles());
    r.Int(o, place, "spokes", l.spokes, 3, 12);
    r.Bool(o, place, "spoiler", l.spoiler);
    r.OneOf(o, place, "decal", l.decal, CarLook::Decals());
    if (l.height - l.clearance < 0.6f) {
        r.Error(place, "height must stand at least 0.6 above the clearance");
        l.height = l.clearance + 0.6f;
    }
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ReadFigures(Reader& r, const std::string& text, std::vector<CarEntry>& cars) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        r.Error("byte " + std::to_string(e.byte), "not valid JSON");
        return;
    }
    if (!doc.is_object() || !doc.contains("cars") || !doc["cars"].is_object())
        return r.Error("top level", "expected an object with a \"cars\" object");
    const json& all = doc["cars"];
    for (CarEntry& car : cars) {
        if (!all.contains(car.id)) continue;
        const json& f = all[car.id];
        std::string place = "cars." + car.id;
        if (!f.is_object()) {
            r.Error(place, "expected an object");
            continue;
        }
        CarFigures fig;
        r.Float(f, place, "topSpeedKmh", fig.topSpeedKmh, 1, 1000);
        r.Float(f, place, "zeroTo100", fig.zeroTo100, 0, 600);
        r.Float(f, place, "brake100", fig.brake100, 0, 1000);
        r.Float(f, place, "lateralG", fig.lateralG, 0, 10);
        if (fig.topSpeedKmh > 0) {
            fig.measured = true;
            car.figures = fig;
        }
    }
}

}  // namespace

CarEntry CarCatalog::DefaultCar() {
    CarEntry car;
    car.id = "Sedan";
    car.displayName = "Sedan";
    car.handling = {.speed = 40, .power = 40, .brake = 45, .drift = 35};
    car.figures = EstimateFigures(car.handling);
    BarsFromFigures(car);
    return car;
}

CarFigures CarCatalog::EstimateFigures(const CarHandling& h) {
    // The same curves the vehicle package uses to turn its inputs into forces, at their
    // flat-ground values; the stats tool measures the real thing.
    auto stat = [](int v) { return math::Clamp(float(v), 0.0f, 100.0f) / 100.0f; };
    CarFigures f;
    float top = math::Lerp(28.0f, 56.0f, stat(h.speed));
    float accel = math::Lerp(5.0f, 12.0f, stat(h.power));
    float decel = math::Lerp(8.0f, 18.0f, stat(h.brake));
    float v100 = 100 / 3.6f;
    f.topSpeedKmh = top * 3.6f;
    f.zeroTo100 = top > v100 ? v100 / accel * 1.4f : 0;
    f.brake100 = v100 * v100 / (2 * decel);
    f.lateralG = 1.6f * math::Lerp(1.0f, 0.91f, stat(h.drift)) * 0.8f;
    return f;
}

void CarCatalog::BarsFromFigures(CarEntry& car) {
    const CarFigures& f = car.figures;
    auto bar = [](float t) { return int32_t(std::lround(math::Lerp(8.0f, 100.0f, t))); };
    car.speed = bar(math::InverseLerp(90, 210, f.topSpeedKmh));
    // A car that never reaches 100 km/h pulls like the slowest.
    car.power = f.zeroTo100 > 0 ? bar(math::InverseLerp(6, 2.5f, f.zeroTo100)) : bar(0);
    car.brake = f.brake100 > 0 ? bar(math::InverseLerp(40, 20, f.brake100)) : bar(0);
    car.drift = bar(math::InverseLerp(1.0f, 1.6f, f.lateralG));
}

CarCatalog CarCatalog::FromText(const std::string& text, const std::string& fileName,
                                const std::string& statsText, const std::string& statsFileName) {
    CarCatalog cat;
    Reader r(fileName, cat.errors);
    json doc;
    bool parsed = true;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        r.Error("byte " + std::to_string(e.byte), std::string("not valid JSON (") + e.what() + ")");
        parsed = false;
    }
    if (parsed && (!doc.is_object() || !doc.contains("cars") || !doc["cars"].is_array())) {
        r.Error("top level", "expected an object with a \"cars\" list");
        parsed = false;
    }
    if (parsed) {
        std::set<std::string> seen;
        const json& list = doc["cars"];
        for (size_t i = 0; i < list.size(); ++i) {
            std::string place = "cars[" + std::to_string(i) + "]";
            const json& o = list[i];
            if (!o.is_object()) {
                r.Error(place, "expected an object");
                continue;
            }
            CarEntry car;
            r.String(o, place, "id", car.id);
            if (car.id.empty()) {
                r.Error(place + ".id", "missing; the car is left out");
                continue;
            }
            if (!seen.insert(car.id).second) {
                r.Error(place + ".id", "\"" + car.id + "\" is already used; the car is left out");
                continue;
            }
            car.displayName = car.id;
            r.String(o, place, "name", car.displayName);
            r.Int(o, place, "priceCash", car.priceCash, 0, 1000000000);
            r.Int(o, place, "priceDiamond", car.priceDiamond, 0, 1000000000);
            r.Int(o, place, "priceAds", car.priceAds, 0, 1000);
            if (r.Object(o, place, "handling")) ReadHandling(r, o["handling"], place + ".handling", car.handling);
            if (r.Object(o, place, "look")) ReadLook(r, o["look"], place + ".look", car.look);
            cat.cars.push_back(std::move(car));
        }
    }
    if (cat.IndexOf("Sedan") != 0) {
        int at = cat.IndexOf("Sedan");
        if (at > 0) {
            r.Error("cars[" + std::to_string(at) + "]", "\"Sedan\" must come first; moved there");
            std::rotate(cat.cars.begin(), cat.cars.begin() + at, cat.cars.begin() + at + 1);
        } else {
            r.Error("cars", "no \"Sedan\"; the built-in default car is put first");
            cat.cars.insert(cat.cars.begin(), DefaultCar());
        }
    }
    for (CarEntry& car : cat.cars) car.figures = EstimateFigures(car.handling);
    if (!statsFileName.empty()) {
        Reader sr(statsFileName, cat.errors);
        if (statsText.empty())
            sr.Error("file", "missing or empty; the bars are estimated (run velkaro_carstats)");
        else
            ReadFigures(sr, statsText, cat.cars);
    }
    for (CarEntry& car : cat.cars) {
        if (!statsFileName.empty() && !statsText.empty() && !car.figures.measured)
            Log::Warning(statsFileName + ": no figures for \"" + car.id + "\"; its bars are estimated");
        BarsFromFigures(car);
    }
    return cat;
}

CarCatalog CarCatalog::Load(const std::string& path, const std::string& statsPath) {
    std::string text, stats;
    std::string name = BaseName(path);
    if (!ReadFile(path, text)) {
        CarCatalog cat;
        std::string line = name + ": cannot be read (" + path + "); only the default car is available";
        Log::Error(line);
        cat.errors.push_back(line);
        cat.cars.push_back(DefaultCar());
        return cat;
    }
    if (!statsPath.empty()) ReadFile(statsPath, stats);
    CarCatalog cat = FromText(text, name, stats, statsPath.empty() ? "" : BaseName(statsPath));
    return cat;
}

namespace {
std::unique_ptr<CarCatalog> g_game;
}

const CarCatalog& CarCatalog::Game() {
    if (!g_game)
        g_game = std::make_unique<CarCatalog>(Load(engine::Application::ContentFile("cars.json"),
                                                   engine::Application::ContentFile("cars.stats.json")));
    return *g_game;
}

void CarCatalog::ResetGame() { g_game.reset(); }

int CarCatalog::IndexOf(const std::string& id) const {
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i].id == id) return int(i);
    return -1;
}

const CarEntry* CarCatalog::Find(const std::string& id) const {
    int i = IndexOf(id);
    return i < 0 ? nullptr : &cars[size_t(i)];
}

std::string CarCatalog::FiguresText(const std::vector<CarEntry>& cars) {
    nlohmann::ordered_json doc;
    doc["generatedBy"] = "velkaro_carstats";
    doc["cars"] = nlohmann::ordered_json::object();
    auto round = [](float v, float step) { return std::round(v / step) * step; };
    for (const CarEntry& car : cars) {
        nlohmann::ordered_json f;
        f["topSpeedKmh"] = round(car.figures.topSpeedKmh, 0.1f);
        f["zeroTo100"] = round(car.figures.zeroTo100, 0.01f);
        f["brake100"] = round(car.figures.brake100, 0.1f);
        f["lateralG"] = round(car.figures.lateralG, 0.01f);
        doc["cars"][car.id] = f;
    }
    return doc.dump(2) + "\n";
}

}  // namespace game
