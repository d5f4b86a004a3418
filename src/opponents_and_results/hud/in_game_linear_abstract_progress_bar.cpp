/*
 * Shows a clamped 0..1 value on a front and a back slider. _currentValue holds the logical value
 * and changes at once, while the sliders may still be moving towards it, so GetValue reports the
 * target and not what is drawn. Both ways of setting a value first kill the running fill tweens;
 * showing and hiding use a separate scale tween and leave the fills alone.
 */
#include "opponents_and_results/hud/in_game_linear_abstract_progress_bar.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/slider.h"

namespace spire {

void InGameLinearAbstractProgressBar::Configure(const Parts& parts) {
  _backSlider = parts.backSlider;
  _frontSlider = parts.frontSlider;
  _fillSpeed = parts.fillSpeed;
  _backSliderDelay = parts.backSliderDelay;
  _showDuration = parts.showDuration;
  _useOneLayer = parts.useOneLayer;
  _hideAtStart = parts.hideAtStart;
}

void InGameLinearAbstractProgressBar::Awake() {
  if (_hideAtStart) Hide(true);
  if (engine::Slider* back = _backSlider.Get()) back->gameObject().SetActive(!_useOneLayer);
  SetValueImmediately(_currentValue);
}

void InGameLinearAbstractProgressBar::SetValueImmediately(float value) {
  _backTween.Kill();
  _frontTween.Kill();
  _currentValue = engine::Mathf::Clamp01(value);
  if (engine::Slider* back = _backSlider.Get()) back->SetValueWithoutNotify(_currentValue);
  if (engine::Slider* front = _frontSlider.Get()) front->SetValueWithoutNotify(_currentValue);
}

engine::Tween InGameLinearAbstractProgressBar::Fill(engine::Slider* slider, float value, float delay) {
  if (!slider) return {};
  // Constant speed instead of constant time: from 0.2 to 0.7 at speed 1 takes 0.5 s, not counting
  // the delay. A speed of zero or less gives duration 0 and avoids the division.
  const float duration = _fillSpeed > 0.0f ? std::fabs(value - slider->value()) / _fillSpeed : 0.0f;
  return engine::DOTween::To([slider] { return slider->value(); },
                             [slider](float v) { slider->SetValueWithoutNotify(v); }, value, duration)
      .SetEase(engine::Ease::Linear)
      .SetDelay(delay)
      .SetTarget(slider);
}

void InGameLinearAbstractProgressBar::SetValue(float value) {
  const float target = engine::Mathf::Clamp01(value);
  _backTween.Kill();
  _frontTween.Kill();
  engine::Slider* back = _backSlider.Get();
  engine::Slider* front = _frontSlider.Get();
  if (_useOneLayer) {
    // The front slider alone moves, without delay; Awake has switched the back one off in this
    // mode.
    _frontTween = Fill(front, target, 0.0f);
  } else if (target > _currentValue) {
    // Growth: the back layer marks the goal at once and the front one catches up.
    if (back) back->SetValueWithoutNotify(target);
    _frontTween = Fill(front, target, _backSliderDelay);
  } else {
    // Loss: the front layer drops and the back one shows what was lost while it trails.
    if (front) front->SetValueWithoutNotify(target);
    _backTween = Fill(back, target, _backSliderDelay);
  }
  // Stored last because the growth test above compares the target with the previous value. An
  // unchanged value takes the loss branch.
  _currentValue = target;
}

engine::Tween InGameLinearAbstractProgressBar::Show() {
  gameObject().SetActive(true);
  _scaleTween.Kill();
  // Scales from the current size, so a Show that interrupts a Hide grows back from wherever the
  // shrinking stopped.
  _scaleTween = engine::DOScale(transform(), 1.0f, _showDuration).SetEase(engine::Ease::OutBack);
  return _scaleTween;
}

engine::Tween InGameLinearAbstractProgressBar::Hide(bool withoutAnimation) {
  _scaleTween.Kill();
  if (withoutAnimation) {
    gameObject().SetActive(false);
    transform().SetLocalScale(engine::Vector3::zero());
    return {};
  }
  // Deactivation waits for the shrink to complete. If Show kills this tween first, the callback
  // does not run and the bar stays active.
  _scaleTween = engine::DOScale(transform(), 0.0f, _showDuration).OnComplete([this] {
    gameObject().SetActive(false);
  });
  return _scaleTween;
}

}  // namespace spire
