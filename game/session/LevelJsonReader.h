#pragma once
// Reads values out of one level document with defaults, collecting what is wrong and where
// (as JSON pointers) instead of throwing.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "game/session/LevelDefinition.h"
#include "game/session/LevelLoader.h"

namespace game {

// Walks one document, reading values with defaults and collecting what is wrong where.
class LevelJsonReader {
  public:
    LevelJsonReader(std::string file, std::vector<LevelIssue>& issues)
        : file_(std::move(file)), issues_(issues) {}

    void Error(const std::string& where, const std::string& reason) {
        issues_.push_back({true, file_, where.empty() ? "/" : where, reason});
    }
    void Warn(const std::string& where, const std::string& reason) {
        issues_.push_back({false, file_, where.empty() ? "/" : where, reason});
    }

    // Warns about keys of `object` that are not in `known` (likely typos).
    void Keys(const nlohmann::json& object, const std::string& at,
              std::initializer_list<const char*> known) {
        if (!object.is_object()) return;
        std::set<std::string> allowed(known.begin(), known.end());
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!allowed.count(it.key())) Warn(at + "/" + it.key(), "unknown key, ignored");
    }

    bool Object(const nlohmann::json& v, const std::string& at) {
        if (v.is_object()) return true;
        Error(at, "expected an object");
        return false;
    }

    // A member that may be absent; null when it is.
    const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
        if (!object.is_object()) return nullptr;
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    float Number(const nlohmann::json& object, const std::string& at, const char* key,
                 float fallback, float min = -1e9f, float max = 1e9f) {
        const nlohmann::json* v = Member(object, key);
        if (!v) return fallback;
        return NumberValue(*v, at + "/" + key, fallback, min, max);
    }

    float NumberValue(const nlohmann::json& v, const std::string& at, float fallback,
                      float min = -1e9f, float max = 1e9f) {
        if (!v.is_number()) {
            Error(at, "expected a number");
            return fallback;
        }
        double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            std::ostringstream s;
            s << "must lie in [" << min << ", " << max << "], is " << d;
            Error(at, s.str());
            return fallback;
        }
        return static_cast<float>(d);
    }

    int Integer(const nlohmann::json& object, const std::string& at, const char* key, int fallback,
                int min, int max) {
        const nlohmann::json* v = Member(object, key);
        if (!v) return fallback;
        if (!v->is_number_integer()) {
            Error(at + "/" + key, "expected a whole number");
            return fallback;
        }
        long long n = v->get<long long>();
        if (n < min || n > max) {
            Error(at + "/" + key, "must lie in [" + std::to_string(min) + ", " +
                                      std::to_string(max) + "], is " + std::to_string(n));
            return fallback;
        }
        return static_cast<int>(n);
    }

    bool Bool(const nlohmann::json& object, const std::string& at, const char* key, bool fallback) {
        const nlohmann::json* v = Member(object, key);
        if (!v) return fallback;
        if (!v->is_boolean()) {
            Error(at + "/" + key, "expected true or false");
            return fallback;
        }
        return v->get<bool>();
    }

    std::string Text(const nlohmann::json& object, const std::string& at, const char* key,
                     const std::string& fallback, bool required = false) {
        const nlohmann::json* v = Member(object, key);
        if (!v) {
            if (required) Error(at + "/" + key, "missing");
            return fallback;
        }
        if (!v->is_string()) {
            Error(at + "/" + key, "expected a text");
            return fallback;
        }
        return v->get<std::string>();
    }

    engine::Vec3 Vector(const nlohmann::json& object, const std::string& at, const char* key,
                        engine::Vec3 fallback, bool required = false) {
        const nlohmann::json* v = Member(object, key);
        if (!v) {
            if (required) Error(at + "/" + key, "missing");
            return fallback;
        }
        return VectorValue(*v, at + "/" + key, fallback);
    }

    engine::Vec3 VectorValue(const nlohmann::json& v, const std::string& at,
                             engine::Vec3 fallback) {
        if (!v.is_array() || v.size() != 3) {
            Error(at, "expected [x, y, z]");
            return fallback;
        }
        engine::Vec3 out;
        for (int i = 0; i < 3; ++i)
            out[i] = NumberValue(v[size_t(i)], at + "/" + std::to_string(i), fallback[i]);
        return out;
    }

    engine::Color Colour(const nlohmann::json& v, const std::string& at, engine::Color fallback) {
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
            Error(at, "expected a colour [r, g, b] or [r, g, b, a] in 0..1");
            return fallback;
        }
        float c[4] = {fallback.r, fallback.g, fallback.b, 1};
        for (size_t i = 0; i < v.size(); ++i)
            c[i] = NumberValue(v[i], at + "/" + std::to_string(i), c[i], 0, 1);
        return {c[0], c[1], c[2], c[3]};
    }

    std::optional<engine::Color> OptionalColour(const nlohmann::json& object, const std::string& at,
                                                const char* key) {
        const nlohmann::json* v = Member(object, key);
        if (!v) return std::nullopt;
        return Colour(*v, at + "/" + key, engine::Color::White());
    }

    LevelPose Pose(const nlohmann::json& object, const std::string& at) {
        LevelPose p;
        p.position = Vector(object, at, "position", engine::Vec3(0), true);
        p.rotation = Vector(object, at, "rotation", engine::Vec3(0));
        if (Member(object, "lookAt")) p.lookAt = Vector(object, at, "lookAt", engine::Vec3(0));
        if (p.lookAt && Member(object, "rotation"))
            Warn(at + "/rotation", "ignored: \"lookAt\" sets the rotation");
        return p;
    }

    // Walks the array `key` (empty when absent) calling read(element, pointer).
    template <class F>
    void Each(const nlohmann::json& object, const std::string& at, const char* key, F read) {
        const nlohmann::json* v = Member(object, key);
        if (!v) return;
        if (!v->is_array()) {
            Error(at + "/" + key, "expected a list");
            return;
        }
        for (size_t i = 0; i < v->size(); ++i)
            read((*v)[i], at + "/" + key + "/" + std::to_string(i));
    }

  private:
    std::string file_;
    std::vector<LevelIssue>& issues_;
};

}  // namespace game
