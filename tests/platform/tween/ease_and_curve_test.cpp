/*
 * Checks easing functions and keyframed animation curves against numbers worked out by hand. The
 * easing tests evaluate an ease at both ends, then at chosen points, then in a sweep that looks
 * for overshoot. The curve tests build a curve from a factory or from added keys and read it
 * inside and outside its key range. No scene or clock is set up here: each result depends on the
 * arguments alone.
 */
#include <gtest/gtest.h>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

using namespace engine;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Casts each integer in the range back to the enum, so an ease declared before Linear or after
  // InOutBounce would not be covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(EaseFunctions::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(EaseFunctions::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4f);
  }
}

// The second half of an in-out ease mirrors the first: InOutCubic at 0.75 gives 1 - 4 * 0.25^3 =
// 0.9375.
TEST(Ease, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuart, 0.5f, 0.9375f},   {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 0.5f, 0.70711f},   {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutCirc, 0.5f, 0.86603f},    {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, c.t), c.expected, 1e-4f);
  }
}

TEST(Ease, BackAndElasticOvershoot) {
  float maxBack = 0.0f, minInBack = 0.0f, maxElastic = 0.0f;
  for (int i = 0; i <= 100; ++i) {
    float t = i / 100.0f;
    maxBack = std::max(maxBack, EaseFunctions::Evaluate(Ease::OutBack, t));
    minInBack = std::min(minInBack, EaseFunctions::Evaluate(Ease::InBack, t));
    maxElastic = std::max(maxElastic, EaseFunctions::Evaluate(Ease::OutElastic, t));
  }
  EXPECT_GT(maxBack, 1.05f);
  EXPECT_LT(minInBack, -0.05f);
  EXPECT_GT(maxElastic, 1.05f);
  // A larger overshoot goes further.
  EXPECT_GT(EaseFunctions::Evaluate(Ease::OutBack, 0.7f, 3.0f), EaseFunctions::Evaluate(Ease::OutBack, 0.7f));
}

TEST(AnimationCurve, HermiteSegmentsAndClampedEnds) {
  // The slope is 4 / 2 = 2, so time 0.5 gives 1. Outside the keys the nearest key's value holds:
  // time 9 gives 4, not 18.
  AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(9.0f), 4.0f);

  AnimationCurve s = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
  EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
  EXPECT_LT(s.Evaluate(0.05f), 0.05f);               // flat at the ends

  AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 7.0f);
  // A curve without keys reads as zero.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
  AnimationCurve c;
  c.AddKey(1.0f, 10.0f);
  c.AddKey(0.0f, 0.0f);
  // AddKey returns the index where the key landed, here between the keys at 0 and 1.
  EXPECT_EQ(c.AddKey(0.5f, 2.0f), 1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c[0].time, 0.0f);
  EXPECT_FLOAT_EQ(c[2].time, 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.0f);
  EXPECT_FLOAT_EQ(c.EndTime(), 1.0f);
}
