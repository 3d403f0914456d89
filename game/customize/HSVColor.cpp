/*
 * Formats a colour as braced text with two decimals per component.
 */
#include "game/customize/HSVColor.h"

#include <cstdio>

namespace game {

std::string HSVColor::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "{%.2f,%.2f,%.2f}", H, S, V);
    return buf;
}

}  // namespace game
