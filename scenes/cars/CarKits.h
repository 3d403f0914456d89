#pragma once
// What makes each catalogue car its own beyond its body style: the extra parts of its model
// (bull bars, light bars, scoops, wings, pipes...) and the shape of its lamps and arches. Only
// the looks: the drivable car is made from the catalogue's sizes alone.
#include <string>

#include "engine/math/Math.h"
#include "game/menu/CarCatalog.h"
#include "scenes/cars/CarLayout.h"

namespace scenes::cars {

class MeshAssembler;

struct Kit {
    std::string wing;     // "", "lip", "wing", "tall" (on end plates) or "swan" (hung from above)
    float flare = 0.03f;  // how far the arches stand out of the body side
    bool blackFlares = false;  // arches in trim instead of paint
    bool roundLights = false;
    bool lightStrip = false;  // one tail lamp right across the back
    bool slimLights = false;  // narrow head lamps (wedges)
    bool bullBar = false;
    bool lightBar = false;
    bool roofRack = false;
    bool roofRails = false;
    bool spareWheel = false;
    bool hoodScoop = false;
    bool blower = false;
    bool sidePipes = false;
    bool stacks = false;
    bool splitter = false;
    bool diffuser = false;
    bool louvres = false;
    bool fins = false;
    bool sidePods = false;
    bool roofScoop = false;
    bool humps = false;
    bool engine = false;  // an open engine behind the seats
    bool snorkel = false;
    bool mirrors = true;
};

// The kit of a catalogue car: its own where it has one, else its body style's.
Kit KitOf(const game::CarEntry& car);

// The assemblers a car's model is collected in, by material.
struct ModelParts {
    MeshAssembler& paint;   // the body's paint (and decal)
    MeshAssembler& trim;    // bumpers, grilles, black plastic
    MeshAssembler& chrome;  // polished metal
    MeshAssembler& lights;  // head lamps in sub-mesh 0, tail lamps in sub-mesh 1
    MeshAssembler& glass;
};

// Wheel wells and the arches round them (the wells are cut in the body by CarBody).
void AddArches(ModelParts& parts, const game::CarEntry& car, const Layout& o, const Kit& kit);
// Head and tail lamps, in the kit's shapes.
void AddLamps(ModelParts& parts, const game::CarEntry& car, const Layout& o, const Kit& kit);
// Everything the kit adds.
void AddKit(ModelParts& parts, const game::CarEntry& car, const Layout& o, const Kit& kit);

// The centre height and radius of the well over each wheel.
float ArchCentre(const game::CarEntry& car);
float ArchRadius(const game::CarEntry& car, const Layout& o);

}  // namespace scenes::cars
