/*
 * Moves one slider, either directly or through a single tween that is kept and replayed.
 * GetProgress reads the slider itself, so during a slide it returns the position drawn and not the
 * target.
 */
#include "opponents_and_results/hud/level_progress_controller.h"

#include "platform/tween/dotween.h"
#include "platform/ui/slider.h"

namespace spire {

void LevelProgressController::SetSlider(engine::Slider* slider) { _levelSlider = slider; }

void LevelProgressController::SetProgress(float progress, bool isWithAnimation) {
  engine::Slider* slider = _levelSlider.Get();
  if (!slider) return;
  if (!isWithAnimation) {
    slider->SetValueWithoutNotify(progress);
    return;
  }
  if (_slideTween.IsActive()) {
    // Retargets from the position shown now, so a change in mid-slide does not jump.
    _slideTween.ChangeValues(slider->value(), progress, SlideDuration);
    _slideTween.Restart();
    return;
  }
  _slideTween = engine::DOTween::To([slider] { return slider->value(); },
                                    [slider](float v) { slider->SetValueWithoutNotify(v); }, progress, SlideDuration)
                    .SetAutoKill(false)
                    .SetTarget(slider);
}

float LevelProgressController::GetProgress() const {
  const engine::Slider* slider = _levelSlider.Get();
  return slider ? slider->value() : 0.0f;
}

void LevelProgressController::Reset() {
  _slideTween.Kill();
  // Drops the killed tween, so the next animated change builds a new one.
  _slideTween = {};
  if (engine::Slider* slider = _levelSlider.Get()) slider->SetValueWithoutNotify(0.0f);
}

}  // namespace spire
