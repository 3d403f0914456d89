#pragma once
// The level's target platform. It carries the landing effects; its win volume (CarVolumeWin)
// sits two levels below it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class CarVolumeWin;

class LandingPlatform : public engine::Component {
  public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleFXs;
    engine::Ref<CarVolumeWin> carVolumeWin;           // not saved
    engine::Ref<engine::Rigidbody> contactRigidbody;  // not saved

    void PlayVFX();
    void StopVFX();
    // A viewing point beside the platform, from the contact body's travel direction.
    engine::Vec3 GetCameraViewPosition() const;
};

}  // namespace game
