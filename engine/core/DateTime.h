#pragma once
// Calendar dates as ticks of 100 ns since 0001-01-01 00:00, and their invariant text form
// "MM/dd/yyyy HH:mm:ss".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime UtcNow();
    static DateTime Now();  // local wall-clock time
    // Pins "now" to a Unix time for tests; nullopt returns to the system clock.
    static void SetNowOverride(std::optional<int64_t> unixSeconds);
    // Seconds east of UTC of the local zone at a Unix time.
    static int64_t LocalOffsetSeconds(int64_t unixSeconds);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;  // from 1
    int64_t DateTicks() const { return ticks - ticks % (86400 * kTicksPerSecond); }
    int64_t UnixSeconds() const { return (ticks - kUnixEpochTicks) / kTicksPerSecond; }

    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Reads "M/d/yyyy", optionally followed by " H:mm" or " H:mm:ss".
    static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace engine
