/*
 * Stores keyframes and samples a value from them at a given time.
 */
#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes on the side before and after the key, in value per unit of time. The first key's
    // inTangent and the last key's outTangent have no effect, because Evaluate clamps there.
    float inTangent = 0;
    float outTangent = 0;
};

// A curve of keyframes joined by cubic Hermite segments; clamps outside its key range.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are taken in the order given, without sorting, so they must already ascend in time.
    AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {}
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float time) const;
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    bool Empty() const { return keys_.empty(); }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
