/*
 * Converts between tick counts, calendar fields and text, with whole seconds from the Unix epoch
 * as the common middle step. FromCivil turns a date into days, seconds and ticks; the field
 * getters and ToString go back through Split. Now and UtcNow read one clock source, which
 * g_nowOverride replaces when set. Parse checks every range before it calls FromCivil, which
 * checks none itself.
 */
#include "engine/core/DateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

std::optional<int64_t> g_nowOverride;

// Days since 1970-01-01 for a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day is the last day of its year, and January and
    // February belong to the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306
    // and doe 135080, which gives 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted first to round down:
    // -1 gives era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same eras of 146097 days and years from March.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing by 365. On the era's last day, 146096,
    // they leave 145999 and so year 399; a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: doy 306 gives mp 10, which maps to month 1, day 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

int64_t UnixNow() {
    if (g_nowOverride) return *g_nowOverride;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Takes at most maxDigits digits and leaves the rest, so "123/" read with a limit of 2 fails at
// the following Expect. With too few digits, neither the text nor `out` changes.
bool ReadInt(std::string_view& s, int minDigits, int maxDigits, int& out) {
    int n = 0;
    while (n < static_cast<int>(s.size()) && n < maxDigits && s[n] >= '0' && s[n] <= '9') ++n;
    if (n < minDigits) return false;
    std::from_chars(s.data(), s.data() + n, out);
    s.remove_prefix(n);
    return true;
}

bool Expect(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

}  // namespace

// Time fields past their range carry over: hour 24 gives midnight of the next day.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, month, day);
    int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime{kUnixEpochTicks + secs * kTicksPerSecond};
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return DateTime{kUnixEpochTicks + seconds * kTicksPerSecond};
}

DateTime DateTime::UtcNow() {
    return FromUnixSeconds(UnixNow());
}

DateTime DateTime::Now() {
    // The clock is read once, so the offset belongs to the same instant. The offset is then part
    // of the ticks, and UnixSeconds on the result includes it.
    int64_t t = UnixNow();
    return FromUnixSeconds(t + LocalOffsetSeconds(t));
}

void DateTime::SetNowOverride(std::optional<int64_t> unixSeconds) {
    g_nowOverride = unixSeconds;
}

int64_t DateTime::LocalOffsetSeconds(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

static void Split(int64_t ticks, int& y, int& mo, int& d, int& h, int& mi, int& s) {
    int64_t secs = (ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    // Rounds down for times before 1970: one tick before the epoch is second -1, not 0.
    if ((ticks - DateTime::kUnixEpochTicks) % DateTime::kTicksPerSecond < 0) --secs;
    // Days round down too, which keeps `rem` within 0..86399. Second -1 gives day -1 and rem
    // 86399, that is 23:59:59.
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    CivilFromDays(days, y, mo, d);
    h = static_cast<int>(rem / 3600);
    mi = static_cast<int>(rem % 3600 / 60);
    s = static_cast<int>(rem % 60);
}

int DateTime::Year() const {
    int y, mo, d, h, mi, s;
    Split(ticks, y, mo, d, h, mi, s);
    return y;
}
int DateTime::Month() const {
    int y, mo, d, h, mi, s;
    Split(ticks, y, mo, d, h, mi, s);
    return mo;
}
int DateTime::Day() const {
    int y, mo, d, h, mi, s;
    Split(ticks, y, mo, d, h, mi, s);
    return d;
}
int DateTime::Hour() const {
    int y, mo, d, h, mi, s;
    Split(ticks, y, mo, d, h, mi, s);
    return h;
}
int DateTime::Minute() const {
    int y, mo, d, h, mi, s;
    Split(ticks, y, mo, d, h, mi, s);
    return mi;
}
int DateTime::Second() const {
    int y, mo, d, h, mi, s;
    Split(ticks, y, mo, d, h, mi, s);
    return s;
}

int DateTime::DayOfYear() const {
    // Both operands are midnights, so the division is exact and January 1 gives 0 + 1.
    int y = Year();
    return static_cast<int>((DateTicks() - FromCivil(y, 1, 1).ticks) / (86400 * kTicksPerSecond)) +
           1;
}

std::string DateTime::ToString() const {
    int y, mo, d, h, mi, s;
    Split(ticks, y, mo, d, h, mi, s);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", mo, d, y, h, mi, s);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // The time fields start at zero because a date alone is accepted and means midnight.
    int mo, d, y, h = 0, mi = 0, s = 0;
    if (!ReadInt(text, 1, 2, mo) || !Expect(text, '/') || !ReadInt(text, 1, 2, d) ||
        !Expect(text, '/') || !ReadInt(text, 4, 4, y))
        return std::nullopt;
    if (!text.empty()) {
        // Minutes and seconds need two digits, the hour one or two: "9:05" is read, "9:5" is
        // refused.
        if (!Expect(text, ' ') || !ReadInt(text, 1, 2, h) || !Expect(text, ':') ||
            !ReadInt(text, 2, 2, mi))
            return std::nullopt;
        if (!text.empty() && (!Expect(text, ':') || !ReadInt(text, 2, 2, s))) return std::nullopt;
        if (!text.empty()) return std::nullopt;
    }
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is tested before it indexes kDays. February allows 29 in the table, and the leap
    // test then refuses it in years such as 1900. Time fields need no lower bound, since ReadInt
    // accepts no sign.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) ||
        h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

}  // namespace engine
