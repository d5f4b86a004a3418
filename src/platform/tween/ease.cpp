/*
 * Computes easing curves from closed formulas, without state. Evaluate picks the formula by ease;
 * the helpers cover the power, bounce and elastic families. Many In and InOut forms are mirrored
 * or half-scaled copies of an Out form. Back and elastic curves leave the 0..1 range on purpose,
 * so callers must not assume bounded progress.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace engine::EaseFunctions {

namespace {
constexpr float HalfPi = Mathf::PI * 0.5f;

// Four parabolas of equal steepness, since 7.5625 is 2.75 squared. Each later one is shifted to
// its own centre and touches 1 at its edges. For t = 0.5 the second applies: t becomes about
// -0.04545 and the result is 0.765625.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Elastic with amplitude a (at least 1) and period p.
float OutElastic(float t, float a, float p) {
  // The ends are returned exactly, because the decaying sine does not quite settle on 1.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  float s;
  // asin(1 / a) has no real value below amplitude 1, so a is raised to 1, where the shift is a
  // quarter period. In both branches s makes the curve start at 0.
  if (a < 1.0f) {
    a = 1.0f;
    s = p / 4.0f;
  } else {
    s = p / (2.0f * Mathf::PI) * std::asin(1.0f / a);
  }
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * Mathf::PI) / p) + 1.0f;
}

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1.0f - Power(1.0f - t, n); }
// Two half-height copies meet at 0.5. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, int n) {
  return t < 0.5f ? 0.5f * Power(2.0f * t, n) : 1.0f - 0.5f * Power(2.0f * (1.0f - t), n);
}
}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
  // A period of 0 or less selects 0.3.
  float p = period > 0.0f ? period : 0.3f;
  float s = overshoot;
  switch (ease) {
    case Ease::Linear:
    case Ease::Custom: return t;
    case Ease::InSine: return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine: return std::sin(t * HalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // Pinned at 0 because the formula alone would give 2^-10, about 0.001.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    // fmax keeps a t slightly outside 0..1 from producing the root of a negative number.
    case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)))
                      : 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f);
    // An In curve is its Out curve turned around: time runs backwards and the result is subtracted
    // from 1.
    case Ease::InElastic: return 1.0f - OutElastic(1.0f - t, s, p);
    case Ease::OutElastic: return OutElastic(t, s, p);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t, s, p))
                      : 0.5f * OutElastic(2.0f * t - 1.0f, s, p) + 0.5f;
    // Goes below 0 first: with the default overshoot, t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would shrink the overshoot; the factor 1.525
      // brings it back to about 0.1 for the default value.
      float s2 = s * 1.525f;
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
      u -= 2.0f;
      return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return t;
}

}  // namespace engine::EaseFunctions
