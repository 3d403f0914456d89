#pragma once
// Keeps each owned car's bought customisation across runs, one key of the key-value store per
// car (the profile record is left as it is). A stored entry that cannot be read is moved aside
// under "<key>_unreadable" so nothing is lost, and the car shows its catalogue look.
#include <optional>
#include <string>

#include "game/customize/CarCustomizeProperty.h"

namespace game {

class CarCustomizeStore {
  public:
    static constexpr const char* kKeyPrefix = "car_customize_";
    static std::string Key(const std::string& carId) { return kKeyPrefix + carId; }

    static std::string ToText(const CarCustomizeProperty& property);
    // Nothing for text that is not a well-formed record.
    static std::optional<CarCustomizeProperty> FromText(const std::string& text);

    // The stored record of a car, or nothing when none is stored or it was unreadable.
    static std::optional<CarCustomizeProperty> Load(const std::string& carId);
    // The stored record, or a fresh one for the car.
    static CarCustomizeProperty LoadOrDefault(const std::string& carId);
    // Writes the record under its car's key and makes it durable.
    static bool Save(const CarCustomizeProperty& property);
    // Writes the record without flushing: the caller's next store save makes it durable.
    static void Stage(const CarCustomizeProperty& property);
};

}  // namespace game
