#pragma once
// The car catalogue: every car of the garage in roster order, read from content/cars.json
// (format in content/cars.md) and, beside it, the measured figures of content/cars.stats.json
// that the garage's bars show. A bad or missing file is logged with the file, the place in it
// and the reason; the catalogue then still holds the default car.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace game {

// What shapes the car's driving (the vehicle package's inputs, 0..100, plus its build).
struct CarHandling {
    int speed = 50;  // top speed
    int power = 50;  // engine pull
    int brake = 50;  // braking
    int drift = 50;  // how loose the tail is
    float mass = 1200;
    bool frontDrive = false;
    bool allWheelDrive = true;
    float suspensionTravel = 0.35f;
    float airTurn = 0;  // how hard the car turns in the air (radians/s² at full input); 0 = usual
    float grip = 1;     // tyre friction against the usual, both axles
};

// How the car looks; sizes in metres.
struct CarLook {
    std::string body = "sedan";  // one of CarLook::Shapes()
    float length = 4.2f;
    float width = 1.8f;
    float height = 1.4f;        // roof height above the ground
    float clearance = 0.22f;    // ground to the underside
    float cabinLength = 0.45f;  // share of the length under the roof
    float cabinOffset = 0.0f;   // cabin centre along the car, share of the length (+ forward)
    float wheelRadius = 0.34f;
    float wheelWidth = 0.24f;
    engine::Color paint{0.8f, 0.1f, 0.1f, 1};
    engine::Color accent{1, 1, 1, 1};  // decal tint, stripes
    engine::Color trim{0.08f, 0.08f, 0.09f, 1};
    engine::Color glass{0.12f, 0.16f, 0.22f, 1};
    engine::Color rim{0.75f, 0.76f, 0.78f, 1};
    std::string wheelStyle = "spokes";  // one of CarLook::WheelStyles()
    int spokes = 5;
    bool spoiler = false;
    std::string decal = "none";  // one of CarLook::Decals(): painted in `accent`

    static const std::vector<std::string>& Decals();
    static const std::vector<std::string>& Shapes();
    static const std::vector<std::string>& WheelStyles();
};

// Figures measured by the stats tool on flat ground.
struct CarFigures {
    float topSpeedKmh = 0;
    float zeroTo100 = 0;    // seconds; 0 when the car never reaches 100 km/h
    float brake100 = 0;     // metres from 100 km/h to rest
    float lateralG = 0;     // steady cornering acceleration over g
    bool measured = false;  // false: estimated from the handling values
};

struct CarEntry {
    std::string id;  // `CarInfoData.name`, kept in the profile
    std::string displayName;
    int32_t priceCash = 0;
    int32_t priceDiamond = 0;
    int32_t priceAds = 0;
    CarHandling handling;
    CarLook look;
    CarFigures figures;
    // The garage's bars, 0..100, from the figures.
    int32_t speed = 0, power = 0, brake = 0, drift = 0;
};

class CarCatalog {
  public:
    std::vector<CarEntry> cars;
    std::vector<std::string> errors;  // every problem found while reading, as logged

    // Reads a catalogue and, when `statsPath` is not empty, the measured figures.
    static CarCatalog Load(const std::string& path, const std::string& statsPath = "");
    static CarCatalog FromText(const std::string& text, const std::string& fileName,
                               const std::string& statsText = "",
                               const std::string& statsFileName = "");
    // The game's catalogue, read once from the content folder.
    static const CarCatalog& Game();
    // Forgets the cached game catalogue (tests, content changes).
    static void ResetGame();

    // The car the game falls back on ("Sedan").
    static CarEntry DefaultCar();

    int IndexOf(const std::string& id) const;
    const CarEntry* Find(const std::string& id) const;
    size_t size() const { return cars.size(); }

    // Bars from figures: the same scale for every car, so the bars compare.
    static void BarsFromFigures(CarEntry& car);
    // Figures guessed from the handling values, for a car the tool has not measured.
    static CarFigures EstimateFigures(const CarHandling& handling);
    // Writes figures (id -> figures) as the stats file's text.
    static std::string FiguresText(const std::vector<CarEntry>& cars);
};

}  // namespace game
