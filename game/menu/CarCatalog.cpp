/*
 * Turns the catalogue's JSON text into a list of cars that can be used even when parts of it are
 * bad. FromText reads the entries, makes sure that "Sedan" stands first, gives each car estimated
 * figures, replaces them with measured ones where the stats text has them, and computes the bars
 * last because they derive from the figures. Problems are noted on a reader and then moved to the
 * log and to the catalogue's error list. Load adds the file access, and Game keeps one loaded
 * catalogue until ResetGame drops it.
 */
#include "game/menu/CarCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/Application.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace game {

using engine::Color;
using engine::Log;
namespace math = engine::math;

const std::vector<std::string>& CarLook::Shapes() {
    static const std::vector<std::string> shapes = {"sedan",  "hatch", "coupe",   "wagon",
                                                    "pickup", "van",   "muscle",  "wedge",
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

using engine::data::Pointer;
using engine::data::Value;

// The catalogue's fields on the data reader: each problem is noted with its place and the field
// keeps the value already held, so one bad field never costs the whole car.
class Fields {
  public:
    explicit Fields(engine::data::Reader& r) : r_(r) {}

    void Error(const std::string& place, const std::string& reason) { r_.Error(place, reason); }

    void Int(const Value& o, const std::string& place, const char* key, int& out, int lo, int hi) {
        out = static_cast<int>(r_.Integer(o, place, key, out, lo, hi));
    }
    void Float(const Value& o, const std::string& place, const char* key, float& out, float lo,
               float hi) {
        out = static_cast<float>(r_.Number(o, place, key, out, lo, hi));
    }
    void Bool(const Value& o, const std::string& place, const char* key, bool& out) {
        out = r_.Bool(o, place, key, out);
    }
    // A missing key is passed over silently, and a wrong type or an empty text is reported; in
    // both cases `out` stays as it was. FromText relies on this to spot a car without a usable id.
    void String(const Value& o, const std::string& place, const char* key, std::string& out) {
        const Value* v = o.Find(key);
        if (!v) return;
        if (!v->IsString() || v->AsString().empty())
            return Error(Pointer(place, key), "expected a non-empty text");
        out = v->AsString();
    }
    void OneOf(const Value& o, const std::string& place, const char* key, std::string& out,
               const std::vector<std::string>& allowed) {
        out = r_.OneOf(o, place, key, out, allowed);
    }
    void Colour(const Value& o, const std::string& place, const char* key, Color& out) {
        const Value* v = o.Find(key);
        if (!v) return;
        unsigned r = 0, g = 0, b = 0;
        char tail = 0;
        // "#c81e1e" scans as 200, 30, 30. Both checks are needed: "#c81e1" would also give three
        // numbers, the last from a single digit, and is stopped by its length, while "#c81e1g" has
        // the right length but fills `tail`, so the scan returns 4.
        if (!v->IsString() || v->AsString().size() != 7 ||
            std::sscanf(v->AsString().c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) != 3)
            return Error(Pointer(place, key), "expected a colour like \"#c81e1e\"");
        out = Color::Bytes(int(r), int(g), int(b));
    }
    // The member `key` when it is an object; reported when it is something else.
    const Value* Object(const Value& parent, const std::string& place, const char* key) {
        const Value* v = parent.Find(key);
        if (!v) return nullptr;
        return r_.Object(*v, Pointer(place, key)) ? v : nullptr;
    }

  private:
    engine::data::Reader& r_;
};

engine::data::Limits CatalogueLimits() {
    engine::data::Limits limits;
    limits.maxBytes = engine::data::caps::kCatalogue;
    limits.maxDepth = 16;
    limits.maxKeys = 1000;
    limits.maxValues = 100000;
    return limits;
}

// Moves what a reader noted into the catalogue's error lines, logging each.
void Collect(const engine::data::Reader& r, std::vector<std::string>& errors) {
    for (const engine::data::Issue& issue : r.issues()) {
        (issue.error ? Log::Error : Log::Warning)(issue.Text());
        errors.push_back(issue.Text());
    }
}

void ReadHandling(Fields& r, const Value& o, const std::string& place, CarHandling& h) {
    r.Int(o, place, "speed", h.speed, 0, 100);
    r.Int(o, place, "power", h.power, 0, 100);
    r.Int(o, place, "brake", h.brake, 0, 100);
    r.Int(o, place, "drift", h.drift, 0, 100);
    r.Float(o, place, "mass", h.mass, 400, 5000);
    r.Float(o, place, "suspensionTravel", h.suspensionTravel, 0.1f, 0.8f);
    r.Float(o, place, "airTurn", h.airTurn, 0, 30);
    r.Float(o, place, "grip", h.grip, 0.5f, 1.5f);
    // The file has one word where the struct has two flags, so the flags are turned into a word
    // first. A missing or bad "drive" then leaves that word alone and the same drive comes back
    // out. All-wheel drive wins if both flags are set, and "rear" means neither.
    std::string drive = h.allWheelDrive ? "all" : h.frontDrive ? "front" : "rear";
    r.OneOf(o, place, "drive", drive, {"front", "rear", "all"});
    h.allWheelDrive = drive == "all";
    h.frontDrive = drive == "front";
}

void ReadLook(Fields& r, const Value& o, const std::string& place, CarLook& l) {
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
    // Each value can be in its own range and the pair still be impossible: height 0.9 with
    // clearance 0.7 leaves 0.2 for the body. The clearance is kept and the height raised, here to
    // 1.3, which is the most this can give and is still within the height's range.
    if (l.height - l.clearance < 0.6f) {
        r.Error(place, "height must stand at least 0.6 above the clearance");
        l.height = l.clearance + 0.6f;
    }
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Goes by the cars already in the catalogue and looks each one up by id, so figures for unknown
// ids are ignored. A car without an entry, or with a bad one, keeps the estimate it came with,
// which is why FromText estimates first.
void ReadFigures(engine::data::Reader& reader, const std::string& text,
                 std::vector<CarEntry>& cars) {
    Fields r(reader);
    std::optional<Value> doc = reader.Parse(text, CatalogueLimits());
    if (!doc) return;
    const Value* all = doc->IsObject() ? doc->Find("cars") : nullptr;
    if (!all || !all->IsObject()) return r.Error("/", "expected an object with a \"cars\" object");
    for (CarEntry& car : cars) {
        const Value* f = all->Find(car.id);
        if (!f) continue;
        std::string place = Pointer("/cars", car.id);
        if (!f->IsObject()) {
            r.Error(place, "expected an object");
            continue;
        }
        // Starts from zeros and not from the car's estimate, so measured and estimated values
        // never mix in one set: a missing "brake100" stays 0.
        CarFigures fig;
        r.Float(*f, place, "topSpeedKmh", fig.topSpeedKmh, 1, 1000);
        r.Float(*f, place, "zeroTo100", fig.zeroTo100, 0, 600);
        r.Float(*f, place, "brake100", fig.brake100, 0, 1000);
        r.Float(*f, place, "lateralG", fig.lateralG, 0, 10);
        // An accepted top speed is at least 1, so 0 means that it was missing or bad. The whole
        // set is then dropped and the estimate stays.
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
    // Handling fields not named here keep the defaults of CarHandling, such as a mass of 1200 and
    // all-wheel drive.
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
    // Works in metres and seconds. For the default car (speed 40, power 40, brake 45, drift 35)
    // the top speed is 39.2 m/s or 141 km/h, the pull 7.8 m/s² gives 0 to 100 in 4.99 s, the
    // braking 12.5 m/s² stops it in 30.9 m, and the cornering is 1.24 g.
    float top = math::Lerp(28.0f, 56.0f, stat(h.speed));
    float accel = math::Lerp(5.0f, 12.0f, stat(h.power));
    float decel = math::Lerp(8.0f, 18.0f, stat(h.brake));
    float v100 = 100 / 3.6f;
    f.topSpeedKmh = top * 3.6f;
    f.zeroTo100 = top > v100 ? v100 / accel * 1.4f : 0;
    f.brake100 = v100 * v100 / (2 * decel);
    f.lateralG = 1.6f * h.grip * math::Lerp(1.0f, 0.91f, stat(h.drift)) * 0.8f;
    return f;
}

void CarCatalog::BarsFromFigures(CarEntry& car) {
    const CarFigures& f = car.figures;
    // Maps a share of the scale to 8..100, so that the weakest car still shows a short bar. The
    // default car's estimated 141 km/h is 0.43 of the way from 90 to 210 and gives 47.
    auto bar = [](float t) { return int32_t(std::lround(math::Lerp(8.0f, 100.0f, t))); };
    car.speed = bar(math::InverseLerp(90, 210, f.topSpeedKmh));
    // A car that never reaches 100 km/h pulls like the slowest.
    car.power = f.zeroTo100 > 0 ? bar(math::InverseLerp(6, 2.5f, f.zeroTo100)) : bar(0);
    // Here, as with the time to 100, less is better, so the scale runs backwards: 40 m is the low
    // end and 20 m the full bar. A stopping distance of 30.9 m gives 50. Zero means no figure and
    // must not pass for a perfect stop.
    car.brake = f.brake100 > 0 ? bar(math::InverseLerp(40, 20, f.brake100)) : bar(0);
    car.drift = bar(math::InverseLerp(1.0f, 1.6f, f.lateralG));
}

CarCatalog CarCatalog::FromText(const std::string& text, const std::string& fileName,
                                const std::string& statsText, const std::string& statsFileName) {
    CarCatalog cat;
    engine::data::Reader reader(fileName);
    Fields r(reader);
    std::optional<Value> doc = reader.Parse(text, CatalogueLimits());
    const Value* list = doc && doc->IsObject() ? doc->Find("cars") : nullptr;
    // With no parsed document this message is skipped and the list stays null. Either way the code
    // below then runs on an empty catalogue and puts the default car in.
    if (doc && (!list || !list->IsArray())) {
        r.Error("/", "expected an object with a \"cars\" list");
        list = nullptr;
    }
    if (list) {
        std::set<std::string> seen;
        for (size_t i = 0; i < list->size(); ++i) {
            std::string place = Pointer("/cars", i);
            const Value& o = (*list)[i];
            if (!o.IsObject()) {
                r.Error(place, "expected an object");
                continue;
            }
            CarEntry car;
            r.String(o, place, "id", car.id);
            if (car.id.empty()) {
                r.Error(place + "/id", "missing; the car is left out");
                continue;
            }
            // The first car with an id wins. Later ones are left out, because IndexOf and the
            // stats lookup go by id and could not tell them apart.
            if (!seen.insert(car.id).second) {
                r.Error(place + "/id", "\"" + car.id + "\" is already used; the car is left out");
                continue;
            }
            // The id is set as the name beforehand, so it remains when "name" is missing or bad.
            car.displayName = car.id;
            r.String(o, place, "name", car.displayName);
            r.Int(o, place, "priceCash", car.priceCash, 0, 1000000000);
            r.Int(o, place, "priceDiamond", car.priceDiamond, 0, 1000000000);
            r.Int(o, place, "priceAds", car.priceAds, 0, 1000);
            if (const Value* h = r.Object(o, place, "handling"))
                ReadHandling(r, *h, place + "/handling", car.handling);
            if (const Value* l = r.Object(o, place, "look"))
                ReadLook(r, *l, place + "/look", car.look);
            cat.cars.push_back(std::move(car));
        }
    }
    // Anything but 0 needs action: a positive index means that the car is there but not first, and
    // -1 that it is absent.
    if (cat.IndexOf("Sedan") != 0) {
        int at = cat.IndexOf("Sedan");
        if (at > 0) {
            r.Error(Pointer("/cars", size_t(at)), "\"Sedan\" must come first; moved there");
            // Brings the one car to the front and keeps the order of the others: A, B, Sedan, C
            // with `at` = 2 becomes Sedan, A, B, C.
            std::rotate(cat.cars.begin(), cat.cars.begin() + at, cat.cars.begin() + at + 1);
        } else {
            r.Error("/cars", "no \"Sedan\"; the built-in default car is put first");
            cat.cars.insert(cat.cars.begin(), DefaultCar());
        }
    }
    Collect(reader, cat.errors);
    for (CarEntry& car : cat.cars) car.figures = EstimateFigures(car.handling);
    // An empty file name means that the caller wants no measured figures, so nothing is reported.
    // A name with an empty text is a stats file that could not be used, which is an error line.
    if (!statsFileName.empty()) {
        engine::data::Reader stats(statsFileName);
        if (statsText.empty())
            stats.Error("/", "missing or empty; the bars are estimated (run velkaro_carstats)");
        else
            ReadFigures(stats, statsText, cat.cars);
        Collect(stats, cat.errors);
    }
    for (CarEntry& car : cat.cars) {
        // Warns car by car when the stats text as a whole is there; without it the single error
        // above has said enough. These warnings go to the log and not into `errors`.
        if (!statsFileName.empty() && !statsText.empty() && !car.figures.measured)
            Log::Warning(statsFileName + ": /cars: no figures for \"" + car.id +
                         "\"; its bars are estimated");
        BarsFromFigures(car);
    }
    return cat;
}

CarCatalog CarCatalog::Load(const std::string& path, const std::string& statsPath) {
    std::string text, stats, error;
    std::string name = BaseName(path);
    // Without the catalogue file the stats are not read at all: the result is the default car,
    // with estimated figures and bars, and one error line.
    if (!engine::data::ReadFileText(path, engine::data::caps::kCatalogue, text, error)) {
        CarCatalog cat;
        std::string line =
            name + ": /: " + error + " (" + path + "); only the default car is available";
        Log::Error(line);
        cat.errors.push_back(line);
        cat.cars.push_back(DefaultCar());
        return cat;
    }
    // A stats file that cannot be read counts as missing: the bars are estimated.
    if (!statsPath.empty() &&
        !engine::data::ReadFileText(statsPath, engine::data::caps::kCatalogue, stats, error))
        stats.clear();
    // The stats file's name is passed on even when its text is empty; that pair is what makes
    // FromText report it as missing.
    return FromText(text, name, stats, statsPath.empty() ? "" : BaseName(statsPath));
}

namespace {
std::unique_ptr<CarCatalog> g_game;
}

const CarCatalog& CarCatalog::Game() {
    // Loaded at the first call and shared from then on, with failures kept too: a catalogue that
    // fell back on the default car is not read again until ResetGame.
    if (!g_game)
        g_game =
            std::make_unique<CarCatalog>(Load(engine::Application::ContentFile("cars.json"),
                                              engine::Application::ContentFile("cars.stats.json")));
    return *g_game;
}

// Destroys the cached catalogue, so references from Game() and pointers from its Find() must not
// be used afterwards. The next Game() reads the files again.
void CarCatalog::ResetGame() {
    g_game.reset();
}

int CarCatalog::IndexOf(const std::string& id) const {
    for (size_t i = 0; i < cars.size(); ++i)
        if (cars[i].id == id) return int(i);
    return -1;
}

// The pointer leads into `cars` and becomes invalid when that vector grows or is reordered. An
// unknown id gives null.
const CarEntry* CarCatalog::Find(const std::string& id) const {
    int i = IndexOf(id);
    return i < 0 ? nullptr : &cars[size_t(i)];
}

std::string CarCatalog::FiguresText(const std::vector<CarEntry>& cars) {
    // The ordered variant keeps keys as inserted, so the cars are written in the order of the list
    // given.
    nlohmann::ordered_json doc;
    doc["generatedBy"] = "velkaro_carstats";
    doc["cars"] = nlohmann::ordered_json::object();
    // Rounds to the nearest multiple of `step`: 141.12 with a step of 0.1 becomes about 141.1.
    auto round = [](float v, float step) { return std::round(v / step) * step; };
    // The `measured` flag is not written, and ReadFigures marks what it accepts as measured. Pass
    // in measured cars, or estimates will come back as measurements.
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
