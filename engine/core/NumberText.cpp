/*
 * Formats numbers without using the locale's grouping: GeneralNumber finds the fewest digits that
 * read back as the same value and places the point itself, and PadInt fills with zeros.
 */
#include "engine/core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

std::string GeneralNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0, so it prints without a sign.
    if (value == 0) return "0";
    char buf[64];
    int precision = 15;
    // 0.1 stops at one digit. 0.1 + 0.2 matches at none of the 15 precisions, keeps 15 and ends as
    // "0.3" once its trailing zeros are dropped.
    for (int p = 1; p <= 15; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, value);
        if (std::strtod(buf, nullptr) == value) {
            precision = p;
            break;
        }
    }
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    // buf is "[-]d.ddde[+-]xx": take the digits and the exponent apart.
    std::string s(buf);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (exponent >= 15 || exponent < -4) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += ex;
    } else if (exponent < 0) {
        // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the 5.
        out = "0." + std::string(-exponent - 1, '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
        // 1500 has digits "15" and exponent 3, so two zeros are added.
        out = digits + std::string(exponent + 1 - digits.size(), '0');
    } else {
        // 1234.5 has exponent 3, so the point follows the fourth digit.
        out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return negative ? "-" + out : out;
}

std::string PadInt(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Width counts digits without the sign: -5 at width 2 gives "-05". Longer numbers are never
    // cut.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace engine
