/*
 * Draws a 0..1 value as the arc that a ring's material cuts away, and moves and scales the ring
 * when it is shown or hidden. The arc has its own tween, apart from the move and scale pair, so
 * the value can change while the ring pops in or out. Awake captures the rest position and the
 * material that the other methods rely on.
 */
#include "opponents_and_results/hud/in_game_radial_abstract_progress_bar.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

namespace {
// The arc is the missing part: value 0.25 cuts away 270 degrees, value 1 cuts nothing.
float ArcFor(float value) { return (1.0f - value) * 360.0f; }
}  // namespace

void InGameRadialAbstractProgressBar::Configure(const Parts& parts) {
  _progressBar = parts.progressBar;
  _fillSpeed = parts.fillSpeed;
  _moveUpAmount = parts.moveUpAmount;
  _scaleUpFactor = parts.scaleUpFactor;
  _showDuration = parts.showDuration;
  _hideAtStart = parts.hideAtStart;
}

void InGameRadialAbstractProgressBar::Awake() {
  // Must be read before Show or Hide below, since both compute their targets from this rest
  // position.
  _initialLocalPosition = transform().localPosition();
  // Fetched before the value is applied, because SetArc does nothing without a material.
  if (engine::SpriteRenderer* sprite = _progressBar.Get()) _progressBarMaterial = sprite->material();
  SetValueImmediately(_currentValue);
  if (_hideAtStart)
    Hide(true);
  else
    Show();
}

float InGameRadialAbstractProgressBar::Arc() const {
  const float* arc = _progressBar && _progressBarMaterial
                         ? _progressBarMaterial->Properties.FindFloat(engine::ShaderProperty::Arc2)
                         : nullptr;
  // Without a stored arc, the answer is derived from the current value.
  return arc ? *arc : ArcFor(_currentValue);
}

void InGameRadialAbstractProgressBar::SetArc(float degrees) {
  if (_progressBar && _progressBarMaterial) _progressBarMaterial->Properties.SetFloat(engine::ShaderProperty::Arc2, degrees);
}

void InGameRadialAbstractProgressBar::SetValueImmediately(float value) {
  _arcTween.Kill();
  _currentValue = engine::Mathf::Clamp01(value);
  SetArc(ArcFor(_currentValue));
}

void InGameRadialAbstractProgressBar::SetValue(float value) {
  _arcTween.Kill();
  _currentValue = engine::Mathf::Clamp01(value);
  const float from = Arc();
  const float to = ArcFor(_currentValue);
  // From 0.25 to 0.75 the arc shrinks from 270 to 90 degrees, which takes 0.5 s at 360 degrees per
  // second. Starting from the drawn arc keeps an interrupted fill continuous.
  const float duration = _fillSpeed > 0.0f ? std::fabs(to - from) / _fillSpeed : 0.0f;
  _arcTween = engine::DOTween::To([this] { return Arc(); }, [this](float arc) { SetArc(arc); }, to, duration)
                  .SetEase(engine::Ease::Linear)
                  .SetTarget(this);
}

void InGameRadialAbstractProgressBar::KillAnimations() {
  _moveTween.Kill();
  _scaleTween.Kill();
}

engine::Tween InGameRadialAbstractProgressBar::Show() {
  gameObject().SetActive(true);
  KillAnimations();
  // The target is offset from the rest position, not the current one, so repeated calls do not
  // climb higher each time.
  _moveTween = engine::DOLocalMove(transform(), _initialLocalPosition + engine::Vector3::up() * _moveUpAmount, _showDuration)
                   .SetEase(engine::Ease::OutBack);
  _scaleTween = engine::DOScale(transform(), _scaleUpFactor, _showDuration).SetEase(engine::Ease::OutBack);
  return _scaleTween;
}

engine::Tween InGameRadialAbstractProgressBar::Hide(bool withoutAnimation) {
  KillAnimations();
  if (withoutAnimation) {
    gameObject().SetActive(false);
    transform().SetLocalScale(engine::Vector3::zero());
    // Snaps back to rest as well, matching where the animated path ends.
    transform().SetLocalPosition(_initialLocalPosition);
    return {};
  }
  _moveTween = engine::DOLocalMove(transform(), _initialLocalPosition, _showDuration).SetEase(engine::Ease::InBack);
  // Only the scale tween carries the deactivation; the move has the same duration. KillAnimations
  // in a later Show stops both before the object is switched off.
  _scaleTween = engine::DOScale(transform(), 0.0f, _showDuration).SetEase(engine::Ease::InBack).OnComplete([this] {
    gameObject().SetActive(false);
  });
  return _scaleTween;
}

}  // namespace spire
