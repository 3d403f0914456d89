#pragma once
// Keeps each owned car's bought customisation across runs, one key of the key-value store per
// car (the profile record is left as it is). Entries are read by the profile's rules: an entry
// fills what it lacks, and every field that does not fit (a wrong type, a value out of range,
// an unknown rim, tyre or decal), from the car's catalogue look, with a warning naming the
// place; text that is not an entry at all is kept aside, exactly as stored, under numbered
// "<key>_unreadable" keys, and the car shows its catalogue look.
#include <optional>
#include <string>

#include "game/customize/CarCustomizeProperty.h"

namespace engine::data {
class Reader;
}

namespace game {

class CarCustomizeStore {
  public:
    static constexpr const char* kKeyPrefix = "car_customize_";
    static std::string Key(const std::string& carId) { return kKeyPrefix + carId; }

    static std::string ToText(const CarCustomizeProperty& property);
    // The entry read over `look`; nothing for text that is not a JSON object within the
    // record limits. Problems go to `report` when given.
    static std::optional<CarCustomizeProperty> FromText(const std::string& text,
                                                        const CarCustomizeProperty& look = {},
                                                        engine::data::Reader* report = nullptr);

    // The stored record of a car read over its catalogue `look`, or nothing when none is
    // stored or it was unreadable (and kept aside).
    static std::optional<CarCustomizeProperty> Load(const std::string& carId,
                                                    const CarCustomizeProperty& look);
    // Writes the record under its car's key and makes it durable.
    static bool Save(const CarCustomizeProperty& property);
    // Writes the record without flushing: the caller's next store save makes it durable.
    static void Stage(const CarCustomizeProperty& property);
};

}  // namespace game
