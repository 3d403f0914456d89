#pragma once
// An out-of-zone volume: the car that enters it has left the course and the lose popup opens.
#include "engine/core/Component.h"

namespace game {

class OutZoneController : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
