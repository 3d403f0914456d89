/*
 * Checks EaseValue, which turns a time fraction into an eased one, at the ends of the curves, at
 * worked points and where curves leave the range 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a curve declared after InOutBounce is not covered until this
    // bound is moved.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0), 0);
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1), 1);
        // Continuous near the ends: no curve jumps on its first or last step.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1e-6f), 0, 0.01f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1 - 1e-6f), 1, 0.01f);
    }
}

TEST(Ease, ShapesAtKnownPoints) {
    // Worked from the formulas: OutQuint is 1 - 0.5^5 = 0.96875, InExpo is 2^-5 = 0.03125, and
    // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1 / 3.0f, 0.5f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << int(c.ease);
}

TEST(Ease, BackAndElasticOvershoot) {
    // At these times the curves are outside 0 to 1, so clamping the result would break them.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1);
    EXPECT_LT(EaseValue(Ease::InElastic, 0.9f), 0);
}

}  // namespace
}  // namespace engine
