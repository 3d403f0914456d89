/*
 * Turns JSON values into engine types, building the composite ones from checked numbers: a pose
 * reads vectors, and vectors and colours read their elements through NumberValue. Problems go to
 * the base reader under a path made by appending the key or element index to `at`, while the
 * caller still gets a fallback. A caller can therefore read on and gather further problems, but
 * must check the reader's ok() before relying on the result.
 */
#pragma once
// The data reader with what level files add: vectors, colours and poses, in float.
#include <optional>
#include <string>

#include "engine/data/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "game/session/LevelDefinition.h"

namespace game {

class LevelJsonReader : public engine::data::Reader {
  public:
    using Value = engine::data::Value;
    explicit LevelJsonReader(std::string file) : Reader(std::move(file), /*strict=*/true) {}

    // Hides the base method of the same name, so the body has to qualify its call; unqualified, it
    // would call itself without end.
    float Number(const Value& object, const std::string& at, const char* key, float fallback,
                 float min = -1e9f, float max = 1e9f, bool required = false) {
        return static_cast<float>(Reader::Number(object, at, key, fallback, min, max, required));
    }
    float NumberValue(const Value& v, const std::string& at, float fallback, float min = -1e9f,
                      float max = 1e9f) {
        return static_cast<float>(Reader::NumberValue(v, at, fallback, min, max));
    }
    int Integer(const Value& object, const std::string& at, const char* key, int fallback, int min,
                int max) {
        return static_cast<int>(Reader::Integer(object, at, key, fallback, min, max));
    }

    engine::Vec3 Vector(const Value& object, const std::string& at, const char* key,
                        engine::Vec3 fallback, bool required = false) {
        const Value* v = Member(object, key);
        if (!v) {
            if (required) Error(at + "/" + key, "missing");
            return fallback;
        }
        return VectorValue(*v, at + "/" + key, fallback);
    }

    engine::Vec3 VectorValue(const Value& v, const std::string& at, engine::Vec3 fallback) {
        if (!v.IsArray() || v.size() != 3) {
            Error(at, "expected [x, y, z]");
            return fallback;
        }
        engine::Vec3 out;
        // Each element has the matching component of the fallback and its own path, so a problem
        // with the y of a position is reported at ".../position/1".
        for (int i = 0; i < 3; ++i)
            out[i] = NumberValue(v[size_t(i)], at + "/" + std::to_string(i), fallback[i]);
        return out;
    }

    engine::Color Colour(const Value& v, const std::string& at, engine::Color fallback) {
        if (!v.IsArray() || (v.size() != 3 && v.size() != 4)) {
            Error(at, "expected a colour [r, g, b] or [r, g, b, a] in 0..1");
            return fallback;
        }
        // Alpha starts at 1, not at the fallback's alpha, so [0.2, 0.4, 0.6] gives an opaque
        // colour whatever the fallback was.
        float c[4] = {fallback.r, fallback.g, fallback.b, 1};
        for (size_t i = 0; i < v.size(); ++i)
            c[i] = NumberValue(v[i], at + "/" + std::to_string(i), c[i], 0, 1);
        return {c[0], c[1], c[2], c[3]};
    }

    std::optional<engine::Color> OptionalColour(const Value& object, const std::string& at,
                                                const char* key) {
        const Value* v = Member(object, key);
        if (!v) return std::nullopt;
        // White is only the fallback for a value that is present but malformed; an absent key has
        // already returned nullopt.
        return Colour(*v, at + "/" + key, engine::Color::White());
    }

    LevelPose Pose(const Value& object, const std::string& at) {
        LevelPose p;
        p.position = Vector(object, at, "position", engine::Vec3(0), true);
        p.rotation = Vector(object, at, "rotation", engine::Vec3(0));
        // Set only when the key is present, because an engaged lookAt means that it decides the
        // rotation.
        if (Member(object, "lookAt")) p.lookAt = Vector(object, at, "lookAt", engine::Vec3(0));
        if (p.lookAt && Member(object, "rotation"))
            Warn(at + "/rotation", "ignored: \"lookAt\" sets the rotation");
        return p;
    }
};

}  // namespace game
