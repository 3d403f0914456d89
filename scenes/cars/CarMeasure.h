#pragma once
// Drives one car of the catalogue on flat ground in a headless engine of its own and measures
// what the garage's bars show: top speed, 0-100 km/h, braking from 100 km/h, cornering grip.
#include "game/menu/CarCatalog.h"

namespace scenes {

game::CarFigures MeasureCar(const game::CarEntry& car);

}  // namespace scenes
