/*
 * Checks curve evaluation, number formatting and calendar dates against fixed expected values. The
 * cases share no state, and a date or text that does not fit comes back as an empty result.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/NumberText.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, HermiteSegmentsAndClamping) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 5);
    // Outside its keys the curve holds the nearest end value instead of carrying on along the
    // slope.
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 10);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With both tangents zero the segment follows 3t² - 2t³, so t = 0.1 gives 0.028.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat tangents start slowly
    AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

TEST(NumberText, GeneralForm) {
    struct Case {
        double v;
        const char* text;
    };
    // At most 15 significant digits are kept, which rounds 0.30000000000000004 to 0.3.
    // 123456789012345 has exactly 15 digits and stays plain; 1e15 would need 16 and turns to
    // exponent form.
    const Case cases[] = {{0, "0"},
                          {1, "1"},
                          {-5000, "-5000"},
                          {1.2, "1.2"},
                          {100, "100"},
                          {0.1 + 0.2, "0.3"},
                          {123456789012345.0, "123456789012345"},
                          {1e15, "1E+15"},
                          {0.0001, "0.0001"},
                          {0.00001, "1E-05"}};
    for (const Case& c : cases) EXPECT_EQ(GeneralNumber(c.v), c.text) << c.v;
    EXPECT_EQ(PadInt(5, 2), "05");
    EXPECT_EQ(PadInt(123, 2), "123");
}

TEST(DateTime, InvariantTextRoundTrips) {
    DateTime d = DateTime::FromCivil(2024, 2, 29, 23, 5, 9);
    EXPECT_EQ(d.ToString(), "02/29/2024 23:05:09");
    EXPECT_EQ(DateTime::Parse(d.ToString())->ticks, d.ticks);
    // 31 days of January plus 29 make 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 31).DayOfYear(), 365);
    for (const char* bad : {"", "13/01/2024 00:00:00", "02/30/2024", "2024-01-01",
                            "01/01/2024 25:00:00", "01/01/2024 10:00:00 extra"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

}  // namespace
}  // namespace engine
