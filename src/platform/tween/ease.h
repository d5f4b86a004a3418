#pragma once
// Easing functions: map a tween's normalised time (0..1) to its normalised progress.

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Custom,  // set by SetEase(AnimationCurve)
};

namespace EaseFunctions {
// Overshoot of the Back eases and amplitude of the Elastic ones.
inline constexpr float DefaultOvershoot = 1.70158f;
// Period of the Elastic eases, as a fraction of the duration (0 = the default 0.3).
inline constexpr float DefaultPeriod = 0.0f;

// Progress for normalised time t. Custom reads as Linear (curves are evaluated by the tween).
float Evaluate(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot, float period = DefaultPeriod);
}  // namespace EaseFunctions

}  // namespace engine
