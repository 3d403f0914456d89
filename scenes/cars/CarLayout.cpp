#include "scenes/cars/CarLayout.h"

#include <algorithm>
#include <map>

namespace scenes::cars {

Shape ShapeOf(const std::string& body) {
    static const std::map<std::string, Shape> shapes = {
        {"sedan", {0.50f, 0.35f, 0.22f, 0.10f, 0.06f, 0.34f, 0.30f, 0.80f}},
        {"hatch", {0.50f, 0.42f, 0.12f, 0.10f, 0.02f, 0.36f, 0.12f, 0.82f}},
        {"coupe", {0.48f, 0.48f, 0.26f, 0.12f, 0.08f, 0.46f, 0.46f, 0.76f}},
        {"wagon", {0.50f, 0.36f, 0.08f, 0.10f, 0.02f, 0.30f, 0.06f, 0.84f}},
        {"pickup", {0.56f, 0.25f, 0.04f, 0.07f, 0.01f, 0.24f, 0.04f, 0.86f, false, false, true}},
        {"van", {0.44f, 0.52f, 0.04f, 0.12f, 0.01f, 0.30f, 0.03f, 0.92f}},
        {"muscle", {0.56f, 0.16f, 0.20f, 0.05f, 0.05f, 0.42f, 0.44f, 0.80f}},
        {"wedge", {0.46f, 0.40f, 0.22f, 0.18f, 0.06f, 0.58f, 0.42f, 0.74f}},
        {"buggy", {0.42f, 0.55f, 0.35f, 0.14f, 0.12f, 0.20f, 0.10f, 0.90f, true, true}},
        {"suv", {0.52f, 0.30f, 0.08f, 0.08f, 0.02f, 0.26f, 0.10f, 0.88f}},
        {"roadster", {0.60f, 0.44f, 0.26f, 0.12f, 0.10f, 0.50f, 0.30f, 0.80f, true}},
    };
    auto it = shapes.find(body);
    return it == shapes.end() ? shapes.at("sedan") : it->second;
}

Shape ShapeOf(const game::CarEntry& car) {
    // Cars that share a body style, told apart by their lines.
    struct Lines {
        float frontRake, rearRake, noseDrop, tailDrop, hood, deck, tumble;
    };
    static const std::map<std::string, Lines> own = {
        // A sports saloon: a short roof between long raked glass, a low nose.
        {"car_9", {0.3f, 0.45f, 0.45f, 0.2f, 0.12f, 0.03f, 0.78f}},
        // A kammback coupe: the roof runs back to an upright rear glass over a cut-off tail.
        {"car_10", {0.5f, 0.12f, 0.5f, 0.08f, 0.13f, 0.02f, 0.74f}},
        // A canopy racer: a long raked screen, a narrow bubble, the back upright.
        {"car_12", {0.7f, 0.14f, 0.42f, 0.3f, 0.2f, 0.08f, 0.6f}},
        // A fastback muscle car: an upright screen and the roof sloping away to the tail.
        {"car_13", {0.26f, 0.62f, 0.14f, 0.06f, 0.05f, 0.01f, 0.8f}},
        // A grand tourer: a flat roof over a steep screen and a high, drawn-out tail.
        {"car_14", {0.42f, 0.4f, 0.46f, 0.04f, 0.2f, 0.02f, 0.7f}},
    };
    Shape s = ShapeOf(car.look.body);
    if (auto it = own.find(car.id); it != own.end()) {
        const Lines& k = it->second;
        s.frontRake = k.frontRake, s.rearRake = k.rearRake, s.noseDrop = k.noseDrop;
        s.tailDrop = k.tailDrop, s.hood = k.hood, s.deck = k.deck, s.tumble = k.tumble;
    }
    return s;
}

Layout LayoutOf(const game::CarEntry& car) {
    const game::CarLook& l = car.look;
    Shape s = ShapeOf(car);
    Layout o{};
    o.halfLength = l.length / 2;
    o.halfWidth = l.width / 2;
    o.clearance = l.clearance;
    o.roof = l.height;
    o.belt = l.clearance + s.belt * (l.height - l.clearance);
    // Low cars still cover their wheels: the beltline clears the tyres where the roof allows.
    o.belt = std::max(o.belt, std::min(2 * l.wheelRadius + 0.02f, l.height - 0.3f));
    float cl = l.cabinLength * l.length, cz = l.cabinOffset * l.length;
    o.cabinRear = std::max(-o.halfLength + 0.05f, cz - cl / 2);
    o.cabinFront = std::min(o.halfLength - 0.3f, cz + cl / 2);
    float span = o.cabinFront - o.cabinRear;
    o.roofRear = o.cabinRear + s.rearRake * span;
    o.roofFront = o.cabinFront - s.frontRake * span;
    o.track = o.halfWidth - l.wheelWidth * 0.4f;
    o.axle = o.halfLength - l.wheelRadius * 1.45f - 0.12f;
    o.travel = car.handling.suspensionTravel;
    // The body rests with the suspension about half way in, wheels on the ground at y = 0.
    o.mount = l.wheelRadius + o.travel * 0.55f;
    float side = o.belt - o.clearance;
    o.noseTop = std::max(o.clearance + 0.12f, o.belt - s.noseDrop * side);
    o.tailTop = std::max(o.clearance + 0.12f, o.belt - s.tailDrop * side);
    return o;
}

}  // namespace scenes::cars
