#pragma once
// The rules every cash and diamond balance follows: it stays between 0 and the largest 32-bit
// amount, so rewards stop at the top instead of wrapping round to a debt, a purchase is taken
// only when the balance holds the whole price, and a stored amount outside that range keeps
// the field's default (with a warning line) rather than a wrapped or clipped value.
#include <cstdint>
#include <string_view>

namespace game {

class Balance {
  public:
    static constexpr int32_t kMax = INT32_MAX;

    // balance + amount (either may be large), kept within 0..kMax.
    static int32_t Added(int32_t balance, int64_t amount);
    static void Add(int32_t& balance, int64_t amount) { balance = Added(balance, amount); }
    // Takes `price` when the balance holds all of it; false, and nothing taken, when it does
    // not or the price is negative.
    static bool Spend(int32_t& balance, int64_t price);
    // A stored amount read as a number (NaN for a value that is not one): the amount when it
    // is a whole number within 0..kMax, else `fallback` and a warning naming `key`.
    static int32_t FromStored(double value, int32_t fallback, std::string_view key);
};

}  // namespace game
