#pragma once
// Where the parts of a catalogue car go, from its look: the drivable car's sizes (chassis,
// cabin, wheel places) and the model's. The figures feed the physical car, so changing them
// changes how every car drives.
#include <string>

#include "game/menu/CarCatalog.h"

namespace scenes::cars {

// How each body style is drawn, as shares of the car's own sizes.
struct Shape {
    float belt;      // beltline, share of the height above the clearance
    float noseDrop;  // how far the nose falls below the beltline, share of the body side
    float tailDrop;
    float hood;       // length of the hood's front bevel, share of the length
    float deck;       // same at the tail
    float frontRake;  // windscreen lean, share of the cabin length
    float rearRake;
    float tumble;  // roof width over beltline width
    bool open = false;
    bool cage = false;
    bool bed = false;
};

Shape ShapeOf(const std::string& body);
// The shape of one catalogue car: its body style's, with the car's own lines where it has them
// (the rake of its glass, the drop of its nose and tail). These change the looks only: the
// beltline, which sets the drivable car's boxes, stays the style's.
Shape ShapeOf(const game::CarEntry& car);

struct Layout {
    float halfLength, halfWidth, clearance, belt, roof;
    float cabinRear, cabinFront, roofRear, roofFront;
    float track, axle, travel, mount;
    float noseTop, tailTop;  // body heights at the very front and back
};

Layout LayoutOf(const game::CarEntry& car);

}  // namespace scenes::cars
