#pragma once
// Numbers as text in the invariant form.
#include <string>

namespace engine {

// The shortest decimal that round-trips, at most 15 significant digits, a point as separator,
// no group separators; an exponent only for very large or small magnitudes ("1E+15").
std::string GeneralNumber(double value);
// An integer padded with zeros to at least `width` digits ("{0:D2}").
std::string PadInt(long long value, int width);

}  // namespace engine
