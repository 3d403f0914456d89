/*
 * Stores shader parameters as a map from integer id to a value of one of four types, the storage
 * that materials and property blocks share. The string overloads resolve the name and forward to
 * the id versions, so a value set by name can be read by id. Setting an id replaces both the value
 * and the type it had. Copying a set copies numbers and colours but shares the textures.
 */
#pragma once
// Materials name a shader and carry named properties. Per-renderer, per-slot property blocks
// override material values without copying the material (read-modify-write: get the block,
// change it, set it back).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// Property names resolve to small integer ids once; shaders and blocks key by id.
int PropertyToID(const std::string& name);
// An id that was never handed out gives an empty string.
const std::string& PropertyName(int id);

using PropertyValue = std::variant<float, Color, Vec4, TexturePtr>;

class PropertySet {
  public:
    void SetFloat(int id, float v) { values_[id] = v; }
    void SetColor(int id, const Color& c) { values_[id] = c; }
    void SetVector(int id, const Vec4& v) { values_[id] = v; }
    void SetTexture(int id, TexturePtr t) { values_[id] = std::move(t); }
    // Access by name takes the registry lock and a hash lookup, and even a getter registers a name
    // not seen before. Code that runs often should keep the id.
    void SetFloat(const std::string& n, float v) { SetFloat(PropertyToID(n), v); }
    void SetColor(const std::string& n, const Color& c) { SetColor(PropertyToID(n), c); }
    void SetVector(const std::string& n, const Vec4& v) { SetVector(PropertyToID(n), v); }
    void SetTexture(const std::string& n, TexturePtr t) {
        SetTexture(PropertyToID(n), std::move(t));
    }

    std::optional<float> GetFloat(int id) const;
    std::optional<Color> GetColor(int id) const;
    std::optional<Vec4> GetVector(int id) const;
    TexturePtr GetTexture(int id) const;
    // The fallback also covers a value of another type: if "x" holds a Color, GetFloat("x", 2)
    // gives 2.
    float GetFloat(const std::string& n, float fallback = 0) const {
        return GetFloat(PropertyToID(n)).value_or(fallback);
    }
    Color GetColor(const std::string& n, const Color& fallback = Color::White()) const {
        return GetColor(PropertyToID(n)).value_or(fallback);
    }
    Vec4 GetVector(const std::string& n, const Vec4& fallback = Vec4(0)) const {
        return GetVector(PropertyToID(n)).value_or(fallback);
    }
    TexturePtr GetTexture(const std::string& n) const { return GetTexture(PropertyToID(n)); }

    // True for a value of any type, including a null texture, for which GetTexture also returns
    // null.
    bool Has(int id) const { return values_.count(id) > 0; }
    bool Has(const std::string& n) const { return Has(PropertyToID(n)); }
    void Remove(int id) { values_.erase(id); }
    bool empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    const std::map<int, PropertyValue>& values() const { return values_; }

  private:
    std::map<int, PropertyValue> values_;
};

class Material : public PropertySet {
  public:
    explicit Material(std::string shader = "Standard") : shader(std::move(shader)) {}
    std::string name;
    std::string shader;  // "Standard", "CarBody", "Course", "Sky", "UI/Default", ...
    int renderQueue = 2000;
};

using MaterialPtr = std::shared_ptr<Material>;

class MaterialPropertyBlock : public PropertySet {};

}  // namespace engine
