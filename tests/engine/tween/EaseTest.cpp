/*
 * Sweeps the easing functions through their end points, checks chosen inner values against closed
 * forms, and maps names back to enum values.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

TEST(Ease, EveryEaseRunsFromZeroToOneAndNamesRoundTrip) {
    // The sweep relies on Linear being the first value and InOutBounce the last; an ease numbered
    // after InOutBounce would go unchecked.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EaseEvaluate(e, 0), 0, 1e-3f) << EaseName(e);
        EXPECT_NEAR(EaseEvaluate(e, 1), 1, 1e-3f) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_EQ(EaseFromName("NoSuchEase"), Ease::Unset);
}

// InOutCubic at 0.25 gives 4 * 0.25^3 = 0.0625. OutBounce first touches 1 at t = 1 / 2.75. Unset
// is expected to act like OutQuad.
TEST(Ease, MidpointsOfTheFamiliesAreTheirKnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutBounce, 1 / 2.75f, 1}, {Ease::Unset, 0.5f, 0.75f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
    // Back overshoots below zero early; elastic passes one.
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f), 0);
    EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.8f), 1);
    EXPECT_GT(EaseEvaluate(Ease::OutElastic, 0.1f), 1);
}
