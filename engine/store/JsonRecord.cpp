/*
 * Finds a short decimal for a float before JSON output, and sets the size and nesting limits
 * applied when a stored record is parsed.
 */
#include "engine/store/JsonRecord.h"

#include <cstdio>
#include <cstdlib>

namespace engine::json {

double FloatForJson(float value) {
    char buf[32];
    // Nine significant digits tell all finite floats apart.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) return std::strtod(buf, nullptr);
    }
    return static_cast<double>(value);
}

data::Limits RecordLimits() {
    data::Limits limits;
    limits.maxBytes = data::caps::kStoredRecord;
    limits.maxDepth = 64;
    limits.maxKeys = 1000;
    limits.maxValues = 200000;
    return limits;
}

}  // namespace engine::json
