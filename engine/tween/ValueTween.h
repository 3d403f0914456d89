#pragma once
// A tween of one value reached through a getter and a setter. The start value is read when
// the delay has passed, so a tween queued behind another starts from where that one ended.
#include <cmath>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// How each value type interpolates, adds (relative tweens) and repeats (incremental loops).
template <class T>
struct TweenValueTraits {
    static T Lerp(const T& a, const T& b, float k) { return a + (b - a) * k; }
    static T Add(const T& a, const T& b) { return a + b; }
    // The value of loop `n` of an incremental tween: each loop adds the change once more.
    static T Repeat(const T& v, const T& start, const T& end, int n) {
        return v + (end - start) * static_cast<float>(n);
    }
};

// Rotations take the short way and compose instead of adding.
template <>
struct TweenValueTraits<Quat> {
    static Quat Lerp(const Quat& a, const Quat& b, float k) { return glm::slerp(a, b, k); }
    static Quat Add(const Quat& a, const Quat& b) { return a * b; }
    static Quat Repeat(const Quat& v, const Quat& start, const Quat& end, int n) {
        Quat step = end * glm::inverse(start);
        float angle = glm::angle(step);
        if (angle < 1e-6f) return v;
        return glm::angleAxis(angle * static_cast<float>(n), glm::axis(step)) * v;
    }
};

template <class T>
class ValueTween final : public TweenCore {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter get, Setter set, const T& end, float seconds)
        : getter_(std::move(get)), setter_(std::move(set)), input_(end) {
        duration = seconds > 0 ? seconds : 0;
        startValue_ = endValue_ = end;
    }

    // Rounds every component to whole units (pixel-exact interface moves).
    bool snapping = false;
    // Euler angles: each axis turns the short way unless the tween is relative.
    bool angles = false;

    // Starts from `input_` and ends at the current value; applied at once.
    void MakeFrom() override {
        if (started || !getter_ || !setter_) return;
        T current = getter_();
        endValue_ = current;
        startValue_ = relative ? TweenValueTraits<T>::Add(current, input_) : input_;
        fromApplied_ = true;
        setter_(Snap(startValue_));
    }

    const T& startValue() const { return startValue_; }
    const T& endValue() const { return endValue_; }

    void Release() override {
        TweenCore::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

  protected:
    void Startup() override {
        if (fromApplied_ || !getter_) return;
        startValue_ = getter_();
        endValue_ = relative ? TweenValueTraits<T>::Add(startValue_, input_) : input_;
        if constexpr (std::is_same_v<T, Vec3>) {
            if (angles && !relative)
                for (int i = 0; i < 3; ++i)
                    endValue_[i] = startValue_[i] + math::DeltaAngle(startValue_[i], endValue_[i]);
        }
    }

    void Evaluate(float local, int loop, bool /*callbacks*/) override {
        if (!setter_) return;
        float t = duration > 0 ? local / duration : 1;
        if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
        T v = TweenValueTraits<T>::Lerp(startValue_, endValue_, Eased(t));
        if (loopType == LoopType::Incremental && loop > 0)
            v = TweenValueTraits<T>::Repeat(v, startValue_, endValue_, loop);
        setter_(Snap(v));
    }

  private:
    T Snap(const T& v) const {
        if constexpr (std::is_same_v<T, float>) {
            return snapping ? std::round(v) : v;
        } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                             std::is_same_v<T, Vec4>) {
            return snapping ? glm::round(v) : v;
        } else {
            return v;
        }
    }

    Getter getter_;
    Setter setter_;
    T input_;
    T startValue_;
    T endValue_;
    bool fromApplied_ = false;
};

}  // namespace engine
