#pragma once
// Builds the catalogue's cars: a low-poly model made from the look entry (body, cabin, windows,
// lights, wheels with rims) on top of the drivable car of the vehicle package. The garage
// preview, the play scene and the stats tool all make their cars here.
//
// Hierarchy of a built car (names are stable; the customisation screens rely on them):
//   <root>               CarController, Rigidbody, chassis collider, CarInfoData
//     Body               cabin collider ("Player" tag)
//     Model              the looks, no colliders
//       BodyShell        renderer, "CarBody" material: _MainColor paint, _DecalColor, _MainTex
//       Cabin            renderer, the same paint material
//       Windows          renderer, glass
//       Trim             renderer, bumpers, sills, grille, arches, wings, racks
//       Chrome           renderer, polished parts (grille surround, pipes, bars), if any
//       Lights           renderer, head (slot 0) and tail (slot 1) lights
//     Wheel FL/FR/RL/RR  wheel mounts turned by the controller
//       Rim              child 0: rim model, its child 0 the brake disc
//         Disc
//       Tire             child 1: tyre model
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/math/Math.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/menu/CarCatalog.h"

namespace engine {
class CarController;
class GameObject;
}  // namespace engine

namespace scenes {

// A template of one car; `looks` false makes the same car without meshes (headless tools).
engine::Prefab CarPrefab(const game::CarEntry& car, bool looks = true);

// Templates of every car in roster order.
std::vector<engine::Prefab> CarPrefabs(const game::CarCatalog& catalog, bool looks = true);

// Fills the vehicle package's vehicle list with the catalogue in roster order.
void RegisterVehicles(const game::CarCatalog& catalog, bool looks = true);

// Spawns one car through the vehicle package at `position`, `rotation`.
engine::CarController* SpawnCar(const game::CarEntry& car, const engine::Vec3& position,
                                const engine::Quat& rotation, engine::SpawnOptions options = {},
                                bool looks = true);

// Adds only the looks of `car` to `root` (a display model without physics).
void BuildCarModel(engine::GameObject& root, const game::CarEntry& car);

}  // namespace scenes
