#pragma once
// Plain records to and from JSON, fields in declaration order. A record lists its fields once:
//
//     struct Save {
//         int32_t level = 1;
//         std::vector<std::string> ids;
//         template <class V> void Fields(V& v) { v("level", level); v("ids", ids); }
//     };
//
// Reading leaves a field at its constructor default when its key is missing or its value has
// the wrong type; unknown keys are ignored.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float (0.1f is written 0.1).
double FloatForJson(float value);

template <class T>
Json ToJson(const T& value);
template <class T>
bool ReadValue(const Json& j, T& out);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

struct Writer {
    Json& out;
    template <class F>
    void operator()(const char* key, const F& value) {
        out[key] = ToJson(value);
    }
};

struct Reader {
    const Json& in;
    template <class F>
    void operator()(const char* key, F& value) {
        auto it = in.find(key);
        if (it != in.end()) ReadValue(*it, value);
    }
};

template <class T>
constexpr bool HasFields = requires(T& t, Writer& w) { t.Fields(w); };
}  // namespace detail

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatForJson(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (detail::IsVector<T>::value) {
        Json arr = Json::array();
        for (const auto& e : value) arr.push_back(ToJson(e));
        return arr;
    } else {
        static_assert(detail::HasFields<T>, "type is not a JSON record");
        Json obj = Json::object();
        detail::Writer w{obj};
        const_cast<T&>(value).Fields(w);
        return obj;
    }
}

template <class T>
bool ReadValue(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        if (!ReadValue(j, v)) return false;
        out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        // Only numbers the field can hold exactly are taken; anything else keeps the default.
        constexpr auto lo = std::numeric_limits<T>::min();
        constexpr auto hi = std::numeric_limits<T>::max();
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(hi)) return false;
            out = static_cast<T>(v);
        } else if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) return false;
            out = static_cast<T>(v);
        } else if (j.is_number_float()) {
            double d = j.get<double>();
            if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || d != std::trunc(d))
                return false;
            out = static_cast<T>(d);
        } else {
            return false;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
    } else if constexpr (detail::IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type v{};
        if (!ReadValue(j, v)) return false;
        out = std::move(v);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return false;
        T result;
        for (const auto& e : j) {
            typename T::value_type v{};
            ReadValue(e, v);
            result.push_back(std::move(v));
        }
        out = std::move(result);
    } else {
        static_assert(detail::HasFields<T>, "type is not a JSON record");
        if (!j.is_object()) return false;
        detail::Reader r{j};
        out.Fields(r);
    }
    return true;
}

// Compact text of a record.
template <class T>
std::string Write(const T& record) {
    return ToJson(record).dump();
}

// Records nest a few levels; far deeper text is refused before it is parsed, because copying,
// writing and freeing a value recurse once per level and would run out of stack.
constexpr int kMaxNestingDepth = 64;

// True when no bracket in `text` (outside strings) opens deeper than `maxDepth` levels.
bool NestingWithin(std::string_view text, int maxDepth = kMaxNestingDepth);

// Parses a whole JSON text: nothing but white space may follow the value, and the nesting
// stays within kMaxNestingDepth. A refused text gives a discarded value.
Json Parse(std::string_view text);

// Parses `text` into `out` (which keeps its defaults where the text says nothing). Returns
// false, leaving `out` untouched, when the text is not valid JSON or not an object.
template <class T>
bool Read(const std::string& text, T& out) {
    Json j = Parse(text);
    if (j.is_discarded() || !j.is_object()) return false;
    T tmp = out;
    if (!ReadValue(j, tmp)) return false;
    out = std::move(tmp);
    return true;
}

}  // namespace engine::json
