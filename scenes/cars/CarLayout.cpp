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

Layout LayoutOf(const game::CarEntry& car) {
    const game::CarLook& l = car.look;
    Shape s = ShapeOf(l.body);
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
