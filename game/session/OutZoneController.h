#pragma once
// An out-of-zone volume: the car that enters it has left the course and the level is lost
// (its popup opens a moment later).
#include "engine/core/Component.h"

namespace game {

class OutZoneController : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
