#pragma once
// Offers cash for a watched ad; the garage opens it when the player cannot afford a car.
#include "engine/core/Component.h"

namespace game {

class PopupOfferCash : public engine::Component {
  public:
    static constexpr int kCash = 2000;
    void OnClickGetCash();
};

}  // namespace game
