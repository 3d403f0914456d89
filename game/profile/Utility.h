#pragma once
// Amounts and durations as short texts.
#include <cstdint>
#include <string>

namespace game {

class Utility {
  public:
    // 1234 -> "1.2K", 1.5e6 -> "1.5M", ... up to "az".
    static std::string Convert(double input);
    // 3725 -> "1h 2m".
    static std::string ConvertTime(int32_t second);
    // 3725 -> "01:02:05".
    static std::string ConvertTime2(int32_t second);
    // Whole seconds since a date-time given as text; 0 for the empty text.
    static int32_t Offline(const std::string& dateTime);
    // Whole seconds since a date-time given as the decimal text of a 64-bit binary date-time.
    static int32_t OfflineV2(const std::string& dateTime);
};

}  // namespace game
