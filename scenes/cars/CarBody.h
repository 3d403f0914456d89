#pragma once
// The painted body and cabin of a catalogue car: swept along its length with chamfered top
// edges, wheel wells cut out of the sides, and windows laid on the cabin's faces.
#include "game/menu/CarCatalog.h"
#include "scenes/cars/CarKits.h"
#include "scenes/cars/CarLayout.h"

namespace scenes::cars {

void AddBody(ModelParts& parts, const game::CarEntry& car, const Layout& o);
// The closed cabin goes into `cabin` (paint); an open car's seats and cage into the trim.
void AddCabin(ModelParts& parts, MeshAssembler& cabin, const game::CarEntry& car, const Layout& o);

}  // namespace scenes::cars
