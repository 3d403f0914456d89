/*
 * Does balance sums in 64 bits and narrows a result to 32 bits only once it is known to fit.
 */
#include "game/profile/Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log/Log.h"

namespace game {

int32_t Balance::Added(int32_t balance, int64_t amount) {
    // Both fit well inside 64 bits once the amount is bounded, so the sum cannot overflow.
    const int64_t bounded = std::clamp<int64_t>(amount, -int64_t(kMax) - 1, kMax);
    // With a balance of 100, an amount of -250 gives 0; at kMax, adding 5 stays at kMax.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(balance) + bounded, 0, kMax));
}

bool Balance::Spend(int32_t& balance, int64_t price) {
    if (price < 0 || balance < price) return false;
    balance = static_cast<int32_t>(balance - price);
    return true;
}

int32_t Balance::FromStored(double value, int32_t fallback, std::string_view key) {
    // A fraction such as 12.5 fails the trunc test, so the cast loses nothing.
    if (std::isfinite(value) && value >= 0 && value <= kMax && value == std::trunc(value))
        return static_cast<int32_t>(value);
    char shown[32] = "not a number";
    // NaN keeps the preset words.
    if (!std::isnan(value)) std::snprintf(shown, sizeof shown, "%.15g", value);
    engine::Log::Warning("The stored " + std::string(key) + " (" + shown +
                         ") is not a balance; it keeps " + std::to_string(fallback));
    return fallback;
}

}  // namespace game
