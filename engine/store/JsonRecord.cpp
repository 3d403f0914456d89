#include "engine/store/JsonRecord.h"

#include <cstdio>
#include <cstdlib>

namespace engine::json {

double FloatForJson(float value) {
    char buf[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) return std::strtod(buf, nullptr);
    }
    return static_cast<double>(value);
}

bool NestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

Json Parse(std::string_view text) {
    // A raw NUL never belongs in JSON text; the reader would stop there and take the rest for
    // the end of input.
    if (text.find('\0') != std::string_view::npos || !NestingWithin(text))
        return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace engine::json
