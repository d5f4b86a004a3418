/*
 * Moves one fill value between 0 and 1 and switches fever on and off from it. Actions and Tick
 * change the fill through ChangePercent, which raises the percent event, while damage and
 * SetEnabled zero it directly and raise the visibility event instead.
 */
#include "race/fever/fever_gauge.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace spire {

void FeverGauge::ChangePercent(float delta) {
  const float old = _currentPercent;
  _currentPercent = engine::Mathf::Clamp01(_currentPercent + delta);
  if (std::fabs(_currentPercent - old) > PercentEpsilon) FeverPercentUpdatedEvent.Invoke(_currentPercent);
}

void FeverGauge::OnCorrectAction() {
  // Throws during fever are ignored, so they cannot refill the gauge while it drains.
  if (!_isEnabled || _isInFeverMode) return;
  ChangePercent(_addPerAction);
  if (_currentPercent >= 1.0f) EnterFeverMode();
}

void FeverGauge::OnWrongAction() {
  if (!_isEnabled) return;
  _isInFeverMode = false;
  // Subtracting the whole fill gives exactly 0 and still raises the percent event, which the
  // damage reset skips.
  ChangePercent(-_currentPercent);
  FeverStateChangedEvent.Invoke(false);
}

void FeverGauge::OnBallDamaged() {
  // A silent reset: only the bar is told, through the visibility event.
  _isInFeverMode = false;
  _currentPercent = 0.0f;
  VisibilityStateChangedEvent.Invoke(_isEnabled);
}

void FeverGauge::SetEnabled(bool enabled) {
  _isEnabled = enabled;
  _isInFeverMode = false;
  _currentPercent = 0.0f;
  VisibilityStateChangedEvent.Invoke(enabled);
}

void FeverGauge::EnterFeverMode() {
  _isInFeverMode = true;
  FeverStateChangedEvent.Invoke(true);
}

void FeverGauge::ExitFromFeverMode() {
  _isInFeverMode = false;
  FeverStateChangedEvent.Invoke(false);
}

void FeverGauge::Tick(float deltaTime, bool pointerHeld) {
  if (_isInFeverMode) {
    // With a duration of 4, a frame of 0.02 s removes 0.005, so a full gauge lasts four seconds.
    ChangePercent(-(deltaTime / _feverModeDuration));
    if (_currentPercent <= 0.0f) ExitFromFeverMode();
  } else if (!pointerHeld) {
    ChangePercent(-(_removePerSecond * deltaTime));
  }
}

}  // namespace spire
