#pragma once
// One car's customisation: paint, decal tint and picture, wheel models and ride height.
#include <string>

#include "engine/math/Color.h"

namespace game {

struct CarCustomizeProperty {
    // World units the chassis rises at suspension 1.
    static inline float maxSuspensionDistance = 0.1f;

    std::string carId;
    engine::Color mainColor{1, 0, 0, 1};
    engine::Color decorColor{1, 1, 1, 1};
    std::string decalTextureId;
    std::string rimId = "Rim_010";
    std::string tireId = "Tire_010";
    std::string wheelId = "Wheel_01";
    float suspension = 0;

    bool operator==(const CarCustomizeProperty&) const = default;
};

}  // namespace game
