#pragma once
// Plain records to and from JSON, fields in declaration order. A record lists its fields once:
//
//     struct Save {
//         int32_t level = 1;
//         std::vector<std::string> ids;
//         template <class V> void Fields(V& v) { v("level", level); v("ids", ids); }
//     };
//
// Reading (through the data reader, engine/data) leaves a field at its constructor default when
// its key is missing or its value has the wrong type or does not fit, with a warning naming the
// place; unknown keys are ignored, up to the record limits past which the text is unreadable.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/JsonReader.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float (0.1f is written 0.1).
double FloatForJson(float value);

template <class T>
Json ToJson(const T& value);
using data::Value;

// Reads `j` into `out`; false (out untouched) when the value does not fit the type. Problems
// inside are reported to `r` (when given) as warnings at their pointer below `at`.
template <class T>
bool ReadValue(const Value& j, T& out, data::Reader* r = nullptr, const std::string& at = "");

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
    const Value& in;
    data::Reader* report;
    const std::string& at;
    template <class F>
    void operator()(const char* key, F& value) {
        if (const Value* v = in.Find(key)) {
            std::string place = data::Pointer(at, key);
            if (!ReadValue(*v, value, report, place) && report)
                report->Warn(place, "does not fit the field, which keeps its default");
        }
    }
};

template <class T>
constexpr bool HasFields = requires(T& t, Writer& w) {
    t.Fields(w);
};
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
bool ReadValue(const Value& j, T& out, data::Reader* r, const std::string& at) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.IsBool()) return false;
        out = j.AsBool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        if (!ReadValue(j, v)) return false;
        out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        // Only numbers the field can hold exactly are taken; anything else keeps the default,
        // 1e10 and 1e400 alike.
        constexpr auto lo = std::numeric_limits<T>::min();
        constexpr auto hi = std::numeric_limits<T>::max();
        if (!j.IsNumber()) return false;
        if (j.IsInteger()) {
            int64_t v = j.AsInteger();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(hi)) return false;
            } else {
                if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) return false;
            }
            out = static_cast<T>(v);
        } else {
            double d = j.AsDouble();
            if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) ||
                d != std::trunc(d))
                return false;
            out = static_cast<T>(d);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.IsNumber()) return false;
        double d = j.AsDouble();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.IsString()) return false;
        out = j.AsString();
    } else if constexpr (detail::IsOptional<T>::value) {
        if (j.IsNull()) {
            out.reset();
            return true;
        }
        typename T::value_type v{};
        if (!ReadValue(j, v, r, at)) return false;
        out = std::move(v);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.IsArray()) return false;
        T result;
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type v{};
            std::string place = data::Pointer(at, i);
            if (!ReadValue(j[i], v, r, place) && r)
                r->Warn(place, "does not fit the field, which keeps its default");
            result.push_back(std::move(v));
        }
        out = std::move(result);
    } else {
        static_assert(detail::HasFields<T>, "type is not a JSON record");
        if (!j.IsObject()) return false;
        detail::Reader reader{j, r, at};
        out.Fields(reader);
    }
    return true;
}

// Compact text of a record.
template <class T>
std::string Write(const T& record) {
    return ToJson(record).dump();
}

// What a stored record's text may hold: a record's own keys are few, so an object of more
// keys than this is not one of ours and the text is unreadable (and kept aside by its owner).
data::Limits RecordLimits();

// Parses `text` into `out` (which keeps its defaults where the text says nothing). Returns
// false, leaving `out` untouched, when the text is not valid JSON within RecordLimits() or not
// an object. Fields that do not fit are reported to `report` as warnings.
template <class T>
bool Read(const std::string& text, T& out, data::Reader* report = nullptr) {
    data::ParseError error;
    std::optional<Value> j = data::Parse(text, RecordLimits(), error);
    if (!j || !j->IsObject()) {
        if (report) report->Error(j ? "/" : error.where, j ? "expected an object" : error.reason);
        return false;
    }
    T tmp = out;
    if (!ReadValue(*j, tmp, report, "")) return false;
    out = std::move(tmp);
    return true;
}

}  // namespace engine::json
