#include <gtest/gtest.h>

#include <cmath>

#include "engine/curve/AnimationCurve.h"

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve empty;
    struct Case {
        const AnimationCurve* curve;
        float t;
        float expected;
    } cases[] = {
        {&line, -1, 0}, {&line, 0, 0},         {&line, 0.5f, 1},           {&line, 1, 2},   {&line, 2, 4},
        {&line, 3, 4},  {&smooth, 0.5f, 0.5f}, {&smooth, 0.25f, 0.15625f}, {&smooth, 1, 1}, {&empty, 0.3f, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t=" << c.t;
}

TEST(AnimationCurve, KeysStaySortedAndASameTimeKeyReplaces) {
    AnimationCurve c;
    c.AddKey(1, 10);
    c.AddKey(0, 0);
    EXPECT_EQ(c.AddKey(0.5f, 3), 1);
    EXPECT_EQ(c.AddKey(0.5f, 7), 1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0);
    EXPECT_EQ(c[1].value, 7);
    EXPECT_EQ(c[2].time, 1);
    c.RemoveKey(5);  // out of range: nothing
    EXPECT_EQ(c.length(), 3);
}

TEST(AnimationCurve, MirrorReflectsTimeAndNegatesTangents) {
    AnimationCurve rising = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve m = rising.Mirror();
    ASSERT_EQ(m.length(), 2);
    EXPECT_EQ(m[0], Keyframe(0, 1, -1, -0));
    EXPECT_EQ(m[1], Keyframe(1, 0, -0, -1));
    // The mirror of a rising line falls: 1 at the start, 0 at the end. The
    // tangents are negated, not swapped, so the line's flat outer tangents
    // become the inner ones and the fall is a smooth step.
    EXPECT_NEAR(m.Evaluate(0), 1, 1e-6f);
    EXPECT_NEAR(m.Evaluate(0.25f), 0.84375f, 1e-5f);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) EXPECT_NEAR(smooth.Mirror().Evaluate(t), smooth.Evaluate(1 - t), 1e-5f);
    EXPECT_NEAR(m.Evaluate(1), 0, 1e-6f);
    // Twice is the original.
    EXPECT_EQ(m.Mirror(), rising);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue) {
    AnimationCurve step({Keyframe(0, 0, 0, INFINITY), Keyframe(1, 1, INFINITY, 0)});
    EXPECT_EQ(step.Evaluate(0.99f), 0);
    EXPECT_EQ(step.Evaluate(1), 1);
}
