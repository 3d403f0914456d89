#pragma once
// The spring a showroom car's chassis hangs on: an anchor that the chassis (the car's child
// named "Chassis", or "Model" on the catalogue's display models) follows through an Oscilation, so
// a new ride height settles with a bounce.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Oscilation;

class SuspensionSpring : public engine::Component {
  public:
    static constexpr const char* kChassisName = "Chassis";
    static constexpr const char* kModelName = "Model";

    engine::Ref<Oscilation> oscilation;      // on the anchor
    engine::Ref<engine::Transform> chassis;  // follows the anchor
    engine::Ref<engine::Transform> rest;     // where the anchor sits at suspension 0

    // The car's spring, made on first use; null when the car has no chassis object.
    static SuspensionSpring* Ensure(engine::GameObject& car);
    engine::Vec3 RestPosition() const;
    // Puts the anchor at the height for `suspension` (0 to 1); the chassis follows it.
    void Place(float suspension);
    // Puts the chassis on the anchor at rest, with no swing.
    void Settle();
};

}  // namespace game
