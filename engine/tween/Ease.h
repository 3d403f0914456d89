#pragma once
// Named easing curves: each maps normalised time in [0, 1] to progress, 0 at 0 and 1 at 1.
// Back and elastic curves overshoot in between.

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The easing used when a tween names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);

}  // namespace engine
