/*
 * Drives a radial fill together with a paired move and scale animation for appearing and
 * disappearing. The shown flag decides whether a call does anything, and a single stored sequence
 * is killed before a new one starts, so opposite animations do not compete. The fill value is
 * independent of visibility.
 */
#include "opponents_and_results/hud/ui_radial_progress_bar.h"

#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"

namespace spire {

void UIRadialProgressBar::Configure(const Parts& parts) {
  _progress = parts.progress;
  _moveUpAmount = parts.moveUpAmount;
  _showDuration = parts.showDuration;
  _hideDuration = parts.hideDuration;
  _scaleUpFactor = parts.scaleUpFactor;
}

void UIRadialProgressBar::Start() {
  // A Show() that came before the first frame wins over the resting state.
  if (_isShown) return;
  transform().SetLocalScale(engine::Vector3::zero());
  gameObject().SetActive(false);
}

void UIRadialProgressBar::SetValueImmediately(float value) {
  _currentValue = value;
  if (engine::Image* image = _progress.Get()) image->fillAmount = value;
}

void UIRadialProgressBar::KillAnimations() { _animationSequence.Kill(); }

engine::Tween UIRadialProgressBar::Show() {
  // A repeated call returns an empty tween, not the one already running.
  if (_isShown) return {};
  _isShown = true;
  gameObject().SetActive(true);
  // An unfinished Hide() sequence ends with a callback that deactivates the object; left alive, it
  // would switch the ring off after this Show().
  KillAnimations();
  _animationSequence = engine::DOTween::Sequence();
  _animationSequence.Append(engine::DOLocalMove(transform(), {0.0f, _moveUpAmount, 0.0f}, _showDuration).SetEase(engine::Ease::OutBack))
      .Join(engine::DOScale(transform(), _scaleUpFactor, _showDuration).SetEase(engine::Ease::OutBack))
      .SetTarget(this);
  return _animationSequence;
}

engine::Tween UIRadialProgressBar::Hide(bool withoutAnimation) {
  if (!_isShown) return {};
  _isShown = false;
  KillAnimations();
  // The immediate path leaves the same zero scale and inactive object as the animated one, so the
  // next Show() grows from nothing.
  if (withoutAnimation) {
    gameObject().SetActive(false);
    transform().SetLocalScale(engine::Vector3::zero());
    return {};
  }
  _animationSequence = engine::DOTween::Sequence();
  // Move and scale run side by side, and the callback follows both, so the object stays active for
  // the whole hide duration.
  _animationSequence.Append(engine::DOLocalMove(transform(), engine::Vector3::zero(), _hideDuration).SetEase(engine::Ease::InBack))
      .Join(engine::DOScale(transform(), 0.0f, _hideDuration).SetEase(engine::Ease::InBack))
      .AppendCallback([this] { gameObject().SetActive(false); })
      .SetTarget(this);
  return _animationSequence;
}

}  // namespace spire
