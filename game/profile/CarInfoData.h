#pragma once
// Catalogue values on each car template; `name` is the car identifier kept in the profile.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace game {

class CarInfoData : public engine::Component {
  public:
    std::string name;
    int32_t priceCash = 0;
    int32_t priceDiamond = 0;
    int32_t priceAds = 0;
    std::shared_ptr<engine::Sprite> frameIcon;
    int32_t speed = 0;
    int32_t power = 0;
    int32_t brake = 0;
    int32_t drift = 0;
};

}  // namespace game
