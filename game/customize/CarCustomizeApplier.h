#pragma once
// Shows a customisation on a car object: paint and decal tint (per-renderer overrides), the
// decal picture, the rim and tyre models on the wheel mounts, and on a drivable car the ride
// height. A car needs a CarCustomizeKeeper (body renderers and their paint slots) and a
// CarVisualKeeper (four wheel mounts); cars assembled by the engine's car builder get both
// from their "CarBody" renderers and wheels.
#include <string>

#include "engine/render/Texture.h"
#include "game/customize/CarCustomizeProperty.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class CarCustomizeKeeper;

class CarCustomizeApplier {
  public:
    // The car's keeper, made from its body renderers and wheels when it has none.
    static CarCustomizeKeeper& EnsureKeepers(engine::GameObject& car);
    // A record of what the car shows now: colours of its body material, our wheel models'
    // ids (empty for models of its own, which are then left alone).
    static CarCustomizeProperty CaptureLook(engine::GameObject& car, const std::string& carId);
    static void Apply(engine::GameObject& car, const CarCustomizeProperty& property);
    // A car that drives (an enabled car controller) rides at its height on its wheel mounts;
    // any other car, the garage's display cars included, shows it by lifting its body on the
    // suspension spring while its wheels stay on the ground.
    static bool RidesOnMounts(const engine::GameObject& car);
    // Shows a decal picture on the body through the per-renderer overrides; null shows the
    // picture of the body's material.
    static void ShowDecal(engine::GameObject& car, const engine::TexturePtr& picture);
    // Loads the car's stored customisation and applies it; false (and the catalogue look
    // unchanged) when none is stored or it could not be read.
    static bool LoadAndApply(engine::GameObject& car, const std::string& carId);

    // Hands the paint back to the body material for a live preview on it: the record's
    // colours and decal are written to `material` and the per-renderer overrides of them
    // removed. Apply puts the overrides back.
    static void ReleaseForPreview(engine::GameObject& car, engine::Material& material);
};

}  // namespace game
