/*
 * Turns amounts and durations into short display texts, and measures the seconds between a stored
 * date-time and now. The formatters are stateless and work by picking the largest unit that fits.
 * Both offline readers give 0 for text they cannot read, so a result of 0 does not prove that no
 * time has passed. A stored time later than now gives a negative result, which callers must
 * expect.
 */
#include "game/profile/Utility.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/NumberText.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace game {
namespace {

const char* const kFormat[30] = {"K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af",
                                 "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap",
                                 "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};

// Limits are checked while the value is still a double, because casting one outside the int32_t
// range is undefined behaviour.
int32_t ClampSeconds(double seconds) {
    double r = engine::math::RoundHalfEven(seconds);
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

}  // namespace

// Amounts below 1000, negative ones included, are rounded to a whole number and get no suffix.
std::string Utility::Convert(double input) {
    using engine::GeneralNumber;
    if (input < 1000) return GeneralNumber(engine::math::RoundHalfEven(input));
    double a = input;
    for (int i = 1; i <= 30; ++i) {
        a = input / std::pow(1000.0, i);
        if (a < 1000) {
            // One decimal is kept only below 100: 12345 becomes 12.3K, while 123456 becomes 123K.
            double shown =
                a < 100 ? engine::math::RoundHalfEven(a, 1) : engine::math::RoundHalfEven(a);
            return GeneralNumber(shown) + kFormat[i - 1];
        }
    }
    return GeneralNumber(a);
}

// Shows at most the two largest units, dropping the second when it is zero: 90000 gives "1d 1h"
// and 45 gives "45s".
std::string Utility::ConvertTime(int32_t second) {
    int32_t d = second / 86400, h = (second % 86400) / 3600, m = (second % 3600) / 60,
            s = second % 60;
    auto t = [](int32_t v) { return std::to_string(v); };
    if (second > 86399) return t(d) + "d " + (h > 0 ? t(h) + "h" : "");
    if (second % 86400 >= 3600) return t(h) + "h " + (m > 0 ? t(m) + "m" : "");
    if (second % 3600 < 60) return t(s) + "s";
    return t(m) + "m " + (s > 0 ? t(s) + "s" : "");
}

std::string Utility::ConvertTime2(int32_t second) {
    using engine::PadInt;
    int32_t d = second / 86400, h = (second % 86400) / 3600, m = (second % 3600) / 60,
            s = second % 60;
    // Days and hours appear only once reached, so 125 gives "02:05" and 90000 gives "01:01:00:00".
    if (second >= 86400)
        return PadInt(d, 2) + ":" + PadInt(h, 2) + ":" + PadInt(m, 2) + ":" + PadInt(s, 2);
    if (second % 86400 >= 3600) return PadInt(h, 2) + ":" + PadInt(m, 2) + ":" + PadInt(s, 2);
    return PadInt(m, 2) + ":" + PadInt(s, 2);
}

int32_t Utility::Offline(const std::string& dateTime) {
    if (dateTime.empty()) return 0;
    auto then = engine::DateTime::Parse(dateTime);
    if (!then) {
        // An unreadable date counts as no time away rather than bringing the game down.
        engine::Log::Warning("Offline: unreadable date \"" + dateTime + "\"");
        return 0;
    }
    double elapsed = static_cast<double>(engine::DateTime::Now().ticks - then->ticks) /
                     engine::DateTime::kTicksPerSecond;
    return ClampSeconds(elapsed);
}

int32_t Utility::OfflineV2(const std::string& dateTime) {
    if (dateTime.empty()) return 0;
    int64_t binary = 0;
    const char* begin = dateTime.data();
    const char* end = begin + dateTime.size();
    auto [ptr, ec] = std::from_chars(begin, end, binary);
    // The number must fill the whole text; trailing characters reject it.
    if (ec != std::errc() || ptr != end) return 0;
    // Unsigned, so that the shift below brings in zeros; a negative number would otherwise smear
    // its sign into the kind. The top two bits are the kind, the lower 62 the ticks.
    uint64_t bits = static_cast<uint64_t>(binary);
    int kind = static_cast<int>(bits >> 62);
    int64_t ticks = static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1));
    if (ticks > engine::DateTime::kMaxTicks) return 0;
    if (kind >= 2) {
        // Local values are stored in universal time and read back as local wall-clock time.
        int64_t unix =
            (ticks - engine::DateTime::kUnixEpochTicks) / engine::DateTime::kTicksPerSecond;
        ticks += engine::DateTime::LocalOffsetSeconds(unix) * engine::DateTime::kTicksPerSecond;
        // The offset can push a time near either end out of range, hence a second check.
        if (ticks < 0 || ticks > engine::DateTime::kMaxTicks) return 0;
    }
    double elapsed = static_cast<double>(engine::DateTime::Now().ticks - ticks) /
                     engine::DateTime::kTicksPerSecond;
    return ClampSeconds(elapsed);
}

}  // namespace game
